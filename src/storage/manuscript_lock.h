// Keeps two running copies of the program from working on one manuscript folder at once.
// The lock is an advisory lock on the folder itself, so no file is added to its layout;
// while the folder does not exist, its nearest existing ancestor is locked instead, so
// that creating it is exclusive too. Locks are always taken ancestor first.
#pragma once

#include <filesystem>
#include <vector>

namespace tessaline::storage {

class ManuscriptLock {
 public:
  // Waits for the lock. Where the platform refuses a lock, the work goes on without it.
  explicit ManuscriptLock(std::filesystem::path folder);
  ~ManuscriptLock();
  ManuscriptLock(const ManuscriptLock&) = delete;
  ManuscriptLock& operator=(const ManuscriptLock&) = delete;

  // To be called once the holder has created the folder: it is then locked as well.
  void hold_folder();

 private:
  bool lock(const std::filesystem::path& folder);

  std::filesystem::path folder_;
  bool folder_held_ = false;
  std::vector<int> handles_;
};

}  // namespace tessaline::storage
