// Work that must happen on the thread that runs the event loop (GTK, WebKit, the spell checker).
#pragma once

#include <functional>

namespace tessaline::shell {

// Runs `task` on the main thread: at once when called from it, otherwise as soon as the loop
// gets to it.
void run_on_main_thread(std::function<void()> task);

}  // namespace tessaline::shell
