// The ask_coach command's body: sends the page's question payload to the coach service.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "coach/coach_service.h"
#include "lib/outcome.h"

namespace tessaline::coach {

// Receives the coach's answer as text, or the failure's text.
using CoachAnswerHandler = std::function<void(Outcome<std::string>)>;

// Asks the compiled-in service on a thread of the question's own and returns at once, so a
// question that waits on the service holds back no other task. `on_answer` runs once, on that
// thread. `identifier` names the application data folder that holds the connection file.
void ask_coach_detached(std::string identifier, nlohmann::json payload, CoachAnswerHandler on_answer);

// The same with the data folder and the service given.
void ask_coach_service_detached(std::filesystem::path data_dir, nlohmann::json payload, CoachService service,
                                CoachAnswerHandler on_answer);

// The whole question on the calling thread, which waits for the service's answer.
Outcome<std::string> ask_coach_service(const std::filesystem::path& data_dir, const nlohmann::json& payload,
                                       const CoachService& service);

}  // namespace tessaline::coach
