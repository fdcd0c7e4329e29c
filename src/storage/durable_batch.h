// Writes a batch of files durably, on several threads when asked: every file is complete
// and flushed when the call returns, whatever happened to the others.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "lib/outcome.h"
#include "storage/file_system.h"

namespace tessaline::storage {

struct FileToWrite {
  std::filesystem::path path;
  std::string_view bytes;  // owned by the caller until the batch returns
};

// The failure of the earliest file in the list that failed.
Status write_files_durably(FileSystem& fs, const std::vector<FileToWrite>& files, unsigned threads);

}  // namespace tessaline::storage
