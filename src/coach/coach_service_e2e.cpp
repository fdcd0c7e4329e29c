// The end-to-end build's coach service: the test harness may point it at a loopback server.
// Linked only into tessaline-e2e, where this definition takes the place of the library's;
// the shipped program never reads these variables.
#ifndef TESSALINE_AUTOMATION
#error "coach_service_e2e.cpp belongs to the end-to-end build only"
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "coach/coach_service.h"

namespace tessaline::coach {
namespace {

std::string file_text(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CoachService compiled_coach_service() {
  CoachService service = shipped_coach_service();
  const char* endpoint = std::getenv("TESSALINE_E2E_COACH_ENDPOINT");
  const char* ca_file = std::getenv("TESSALINE_E2E_COACH_CA_FILE");
  if (endpoint != nullptr && ca_file != nullptr) {
    service.endpoint = endpoint;
    service.root_certificates = file_text(ca_file);
  }
  return service;
}

}  // namespace tessaline::coach
