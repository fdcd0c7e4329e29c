#include "coach/coach_payload.h"

namespace tessaline::coach {

Outcome<std::string> coach_payload_text(const nlohmann::json& payload) {
  // The library's objects keep their keys in byte order, so a compact dump is the sorted form.
  std::string text = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > max_payload_bytes) {
    return fail("The passage, notes or discussion are too long. Select a shorter passage or start a fresh discussion.");
  }
  return text;
}

}  // namespace tessaline::coach
