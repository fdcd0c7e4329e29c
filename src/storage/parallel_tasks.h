// Runs independent file tasks on several threads, with a result that does not depend on
// the threads' timing: the failure of the earliest task that failed.
#pragma once

#include <cstddef>
#include <functional>

#include "lib/outcome.h"

namespace tessaline::storage {

// Runs task(0) … task(count - 1) on up to `threads` threads (the caller's among them).
// After a failure, tasks not yet started are left out.
Status run_tasks(std::size_t count, unsigned threads, const std::function<Status(std::size_t)>& task);

}  // namespace tessaline::storage
