// The proofread command's body: checks one section of writing with the system spell checker.
#pragma once

#include <chrono>
#include <string>

#include "lib/outcome.h"
#include "shell/command_request.h"

namespace tessaline::proofreading {

// The proofreading result as compact JSON, or the failure's text.
Outcome<std::string> proofread_section(shell::AppHandle& app, const std::string& text, const std::string& language);

// The same with its own limit on the wait for the answer.
Outcome<std::string> proofread_section_within(const std::string& text, const std::string& language,
                                              std::chrono::steady_clock::duration wait);

}  // namespace tessaline::proofreading
