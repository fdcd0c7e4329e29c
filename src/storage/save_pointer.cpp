/*
 * Points the manuscript folder at a revision by durably writing its decimal number to a staging
 * file and renaming that over the pointer, so a reader sees either the old number or the new one.
 */
#include "storage/save_pointer.h"

#include <string>

#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"

namespace tessaline::storage {

Status replace_save_pointer(FileSystem& fs, const std::filesystem::path& folder, std::uint64_t revision) {
  std::filesystem::path next_pointer = folder / pointer_staging_name;
  if (Status written = write_new_file_durably(fs, next_pointer, std::to_string(revision)); !written) return written;
  return os_status(fs.rename(next_pointer, folder / pointer_name));
}

}  // namespace tessaline::storage
