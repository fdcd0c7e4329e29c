// Whole-file and folder operations built on the platform calls, with their failure texts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "lib/outcome.h"
#include "storage/file_system.h"

namespace tessaline::storage {

// Creates or truncates the file, writes every byte, flushes it to stable storage, closes it.
Status write_file_durably(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes);

// The same for a file made afresh: whatever has the name is removed first (a link itself, not
// what it points to), and the new file is created exclusively.
Status write_new_file_durably(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes);

// The folder with all missing parents; a folder that exists already is fine.
Status create_folder_all(FileSystem& fs, const std::filesystem::path& folder);

// The same, with each folder it creates made durable in its parent.
Status create_folder_all_durably(FileSystem& fs, const std::filesystem::path& folder);

// The folder's entries to stable storage. A file system that offers no such flush is taken
// as it is: refusing every save there would lock the writer out.
Status flush_folder(FileSystem& fs, const std::filesystem::path& folder);

Outcome<std::string> read_bytes_file(FileSystem& fs, const std::filesystem::path& path);

// Fails with "stream did not contain valid UTF-8" when the bytes are not UTF-8.
Outcome<std::string> read_text_file(FileSystem& fs, const std::filesystem::path& path);

Status os_status(int code);

}  // namespace tessaline::storage
