// The one process-wide lock around every access to the manuscript folder.
#pragma once

#include <mutex>

namespace tessaline {

struct SaveLock {
  std::mutex mutex;
};

}  // namespace tessaline
