/*
 * Hands task indexes from one atomic counter to the caller's thread and to helper jthreads, stores
 * each failure in the slot of its index, and once every thread has joined answers the
 * lowest-indexed failure, or Done.
 */
#include "storage/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace tessaline::storage {

Status run_tasks(std::size_t count, unsigned threads, const std::function<Status(std::size_t)>& task) {
  std::vector<std::optional<Failure>> failures(count);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (std::size_t i = next++; i < count && !failed; i = next++) {
      Status done = task(i);
      if (!done) {
        failures[i] = Failure{done.error()};
        failed = true;
      }
    }
  };
  std::size_t helpers = std::min<std::size_t>(threads, count);
  {
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < helpers; ++t) pool.emplace_back(work);
    work();
  }  // joins
  // Scanning by index, not by which thread failed first, picks the answer.
  for (std::optional<Failure>& failure : failures) {
    if (failure) return *failure;
  }
  return Done{};
}

}  // namespace tessaline::storage
