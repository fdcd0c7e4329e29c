/*
 * Writes each listed file with write_file_durably as one task of run_tasks and passes `threads`
 * along; task i writes files[i].
 */
#include "storage/durable_batch.h"

#include "storage/file_operations.h"
#include "storage/parallel_tasks.h"

namespace tessaline::storage {

Status write_files_durably(FileSystem& fs, const std::vector<FileToWrite>& files, unsigned threads) {
  return run_tasks(files.size(), threads,
                   [&](std::size_t i) { return write_file_durably(fs, files[i].path, files[i].bytes); });
}

}  // namespace tessaline::storage
