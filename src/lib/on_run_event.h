// The core's half of the quit protocol.
#pragma once

#include "shell/command_request.h"
#include "shell/run_event.h"

namespace tessaline {

// Keeps the process running when the last window has gone, where the application menu stays
// to quit it, and tells the page to save and quit instead; an explicit exit (quit_app), and
// the exit of a process whose menu went with its window, are let through.
void on_run_event(shell::AppHandle& app, const shell::RunEvent& event);

}  // namespace tessaline
