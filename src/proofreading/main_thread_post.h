// Hands work to the thread that runs the event loop, and says whether it could.
#pragma once

#include <functional>

namespace tessaline::proofreading {

// Runs `task` on the main thread: at once when called from it, otherwise once the loop gets to
// it. False when the loop's context would not take it; `task` is then dropped unrun.
using MainThreadPost = std::function<bool(std::function<void()> task)>;

bool post_to_main_thread(std::function<void()> task);

}  // namespace tessaline::proofreading
