// The core's half of the quit protocol.
#pragma once

#include "shell/command_request.h"
#include "shell/run_event.h"

namespace tessaline {

// Keeps the process running when the last window has gone, and tells the page to save and
// quit instead; an explicit exit (quit_app) is let through.
void on_run_event(shell::AppHandle& app, const shell::RunEvent& event);

}  // namespace tessaline
