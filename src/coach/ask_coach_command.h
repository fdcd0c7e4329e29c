// The ask_coach command's body: sends the page's question payload to the coach service.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "lib/outcome.h"

namespace tessaline::coach {

// The coach's answer as text, or the failure's text.
Outcome<std::string> ask_coach(const nlohmann::json& payload);

}  // namespace tessaline::coach
