// The ask_coach command's body: sends the page's question payload to the coach service.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "coach/coach_service.h"
#include "lib/outcome.h"

namespace tessaline::coach {

// The coach's answer as text, or the failure's text. `identifier` names the application data
// folder that holds the connection file; the question goes to the compiled-in service.
Outcome<std::string> ask_coach(std::string_view identifier, const nlohmann::json& payload);

// The same question with the data folder and the service given.
Outcome<std::string> ask_coach_service(const std::filesystem::path& data_dir, const nlohmann::json& payload,
                                       const CoachService& service);

}  // namespace tessaline::coach
