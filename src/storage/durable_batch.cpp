#include "storage/durable_batch.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "storage/file_operations.h"

namespace tessaline::storage {

Status write_files_durably(FileSystem& fs, const std::vector<FileToWrite>& files, unsigned threads) {
  std::vector<std::optional<Failure>> failures(files.size());
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    // After a failure the save is lost anyway: leave the remaining files unwritten.
    for (std::size_t i = next++; i < files.size() && !failed; i = next++) {
      Status written = write_file_durably(fs, files[i].path, files[i].bytes);
      if (!written) {
        failures[i] = Failure{written.error()};
        failed = true;
      }
    }
  };
  std::size_t helpers = std::min<std::size_t>(threads, files.size());
  std::vector<std::jthread> pool;
  for (std::size_t t = 1; t < helpers; ++t) pool.emplace_back(work);
  work();
  pool.clear();  // joins
  for (std::optional<Failure>& failure : failures) {
    if (failure) return *failure;
  }
  return Done{};
}

}  // namespace tessaline::storage
