// The proofread command's body: checks one section of writing with the system spell checker.
#pragma once

#include <string>

#include "lib/outcome.h"
#include "shell/command_request.h"

namespace tessaline::proofreading {

// The proofreading result as compact JSON, or the failure's text.
Outcome<std::string> proofread_section(shell::AppHandle& app, const std::string& text, const std::string& language);

}  // namespace tessaline::proofreading
