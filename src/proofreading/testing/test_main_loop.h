// Test help: the test's thread plays the main thread and runs the default main loop.
#pragma once

#include <glib.h>

#include <functional>

namespace tessaline::proofreading {

// Runs the default context's loop until `quit` is set up to be called, with a guard so that a
// missing answer fails the test instead of hanging it.
class TestMainLoop {
 public:
  TestMainLoop() : loop_(g_main_loop_new(nullptr, FALSE)) { g_main_context_acquire(nullptr); }
  ~TestMainLoop() {
    g_main_context_release(nullptr);
    g_main_loop_unref(loop_);
  }
  TestMainLoop(const TestMainLoop&) = delete;
  TestMainLoop& operator=(const TestMainLoop&) = delete;

  // Runs until quit() or 20 seconds; false when the guard ended it.
  bool run() {
    timed_out_ = false;
    guard_ = g_timeout_add_seconds(20, on_guard, this);
    g_main_loop_run(loop_);
    if (!timed_out_) g_source_remove(guard_);
    return !timed_out_;
  }
  // From any thread: ends run() once the loop gets to it.
  void quit() {
    g_main_context_invoke(nullptr, [](gpointer loop) {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, loop_);
  }
  // Dispatches whatever is ready, including what that work adds, without waiting.
  static void drain() {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  }

 private:
  static gboolean on_guard(gpointer self) {
    auto* loop = static_cast<TestMainLoop*>(self);
    loop->timed_out_ = true;
    g_main_loop_quit(loop->loop_);
    return G_SOURCE_REMOVE;
  }
  GMainLoop* loop_;
  guint guard_ = 0;
  bool timed_out_ = false;
};

}  // namespace tessaline::proofreading
