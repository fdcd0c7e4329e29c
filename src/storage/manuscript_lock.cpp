#include "storage/manuscript_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tessaline::storage {

ManuscriptLock::ManuscriptLock(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (lock(folder_)) {
    folder_held_ = true;
    return;
  }
  for (std::filesystem::path ancestor = folder_.parent_path();; ancestor = ancestor.parent_path()) {
    if (lock(ancestor) || ancestor == ancestor.parent_path()) break;
  }
  // Someone may have created the folder before the ancestor was ours.
  hold_folder();
}

ManuscriptLock::~ManuscriptLock() {
  for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) ::close(*it);  // closing releases
}

void ManuscriptLock::hold_folder() {
  if (!folder_held_) folder_held_ = lock(folder_);
}

bool ManuscriptLock::lock(const std::filesystem::path& folder) {
  int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return false;
  int result = 0;
  do {
    result = ::flock(handle, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  handles_.push_back(handle);  // kept even unlocked: a refused lock must not stop the work
  return true;
}

}  // namespace tessaline::storage
