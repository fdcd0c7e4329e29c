// The single entry through which the page reaches the core's eleven commands.
#pragma once

#include "shell/command_request.h"

namespace tessaline {

// True for the eleven command names (exact, case-sensitive), which it answers; false for any
// other name, leaving the request unanswered for the shell.
bool dispatch_command(shell::CommandRequest& request);

}  // namespace tessaline
