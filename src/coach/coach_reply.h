// The service's answer body turned into the coach's text or the writer's failure text.
#pragma once

#include <string>

#include "lib/outcome.h"

namespace tessaline::coach {

// What came back from the service: whether the status was a success, and the whole body.
struct CoachResponse {
  bool success = false;
  std::string body;
};

// On success the `answer` string exactly as sent; otherwise the service's `error` text or ours.
Outcome<std::string> read_coach_reply(const CoachResponse& response);

}  // namespace tessaline::coach
