// Where the coach client sends its questions, whom it trusts and how long it waits.
#pragma once

#include <chrono>
#include <string>

namespace tessaline::coach {

struct CoachService {
  std::string endpoint;           // an HTTPS URL whose path is "/ask"
  std::string root_certificates;  // PEM bundle of the certificates the server must chain to
  std::chrono::milliseconds connect_timeout;
  std::chrono::milliseconds total_timeout;
};

// The product's service: its address, the built-in root certificates and its time-outs.
CoachService shipped_coach_service();

// The service the ask_coach command uses: the shipped one, except in the end-to-end build.
CoachService compiled_coach_service();

}  // namespace tessaline::coach
