// Start-up: turns the process into the running application. Never returns.
#pragma once

namespace tessaline {

[[noreturn]] void run_app();

}  // namespace tessaline
