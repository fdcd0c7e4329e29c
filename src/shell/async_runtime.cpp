/*
 * Runs tasks on two GLib thread pools: one sized to the processor count for ordinary work, and one
 * of 64 threads for work that waits. Each task is moved into a heap-allocated std::function and
 * pushed as the pool item. run_task calls it and then deletes it. The runtime is made once and
 * never destroyed. A failure to create a pool or to push a task goes to fault with GLib's message.
 */
#include "shell/async_runtime.h"

#include <glib.h>

#include <string>

#include "shell/fault.h"

namespace tessaline::shell {
namespace {

constexpr int kBlockingThreads = 64;

void run_task(gpointer data, gpointer) {
  auto* task = static_cast<std::function<void()>*>(data);
  (*task)();
  // The item belongs to the pool once it is pushed, so it is freed here after it has run.
  delete task;
}

GThreadPool* new_pool(int threads) {
  GError* error = nullptr;
  // Passing FALSE asks GLib for non-exclusive threads, which it starts as tasks arrive and may
  // share with other such pools.
  GThreadPool* pool = g_thread_pool_new(run_task, nullptr, threads, FALSE, &error);
  if (pool == nullptr) fault(std::string("failed to start the async runtime: ") + error->message);
  return pool;
}

void push(GThreadPool* pool, std::function<void()> task) {
  GError* error = nullptr;
  if (!g_thread_pool_push(pool, new std::function<void()>(std::move(task)), &error)) {
    fault(std::string("failed to start a task: ") + error->message);
  }
}

}  // namespace

struct AsyncRuntime::Pools {
  GThreadPool* workers;
  GThreadPool* blocking;
};

AsyncRuntime::AsyncRuntime()
    : pools_(new Pools{new_pool(static_cast<int>(g_get_num_processors())), new_pool(kBlockingThreads)}) {}

AsyncRuntime& AsyncRuntime::get() {
  // A function-local static is built once even if several threads call get() at once. Because the
  // pointer is never deleted, no destructor tears down the pools while tasks still run at exit.
  static AsyncRuntime* runtime = new AsyncRuntime();  // lives until the process ends
  return *runtime;
}

void AsyncRuntime::spawn(std::function<void()> task) { push(pools_->workers, std::move(task)); }

void AsyncRuntime::spawn_blocking(std::function<void()> task) { push(pools_->blocking, std::move(task)); }

}  // namespace tessaline::shell
