// Worker threads for the commands that must not hold up the main thread.
#pragma once

#include <functional>

namespace tessaline::shell {

class AsyncRuntime {
 public:
  // The process-wide runtime, created on first use.
  static AsyncRuntime& get();

  // Runs `task` on a worker thread; tasks run several at a time.
  void spawn(std::function<void()> task);
  // Runs `task` on the blocking pool, for work that waits (time-outs, slow peers).
  void spawn_blocking(std::function<void()> task);

 private:
  AsyncRuntime();
  struct Pools;
  Pools* pools_;
};

}  // namespace tessaline::shell
