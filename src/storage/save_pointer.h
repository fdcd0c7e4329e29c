// Replacing the save pointer "CURRENT".
#pragma once

#include <cstdint>
#include <filesystem>

#include "lib/outcome.h"
#include "storage/file_system.h"

namespace tessaline::storage {

// Writes the number to a fresh "CURRENT.tmp", flushed, and renames it over "CURRENT". The
// manuscript folder itself is left for the caller to flush.
Status replace_save_pointer(FileSystem& fs, const std::filesystem::path& folder, std::uint64_t revision);

}  // namespace tessaline::storage
