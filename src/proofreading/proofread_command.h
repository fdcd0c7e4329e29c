// The proofread command's body: checks one section of writing with the system spell checker.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "lib/outcome.h"
#include "proofreading/main_thread_post.h"
#include "shell/command_request.h"

namespace tessaline::proofreading {

// Receives the proofreading result as compact JSON, or the failure's text; called once, from a
// worker of the async runtime or, for a refused argument, before the body returns.
using ProofreadAnswer = std::function<void(Outcome<std::string>)>;

// Returns as soon as the check is under way: no worker waits for the answer.
void proofread_section(shell::AppHandle& app, const std::string& text, const std::string& language,
                       ProofreadAnswer answer);

// The same with its own limit on the wait and its own way to the main thread.
void proofread_section_within(const std::string& text, const std::string& language,
                              std::chrono::steady_clock::duration wait, const MainThreadPost& post,
                              ProofreadAnswer answer);

}  // namespace tessaline::proofreading
