// Where the manuscript folder is and the names inside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lib/outcome.h"
#include "storage/file_system.h"

namespace tessaline::storage {

inline constexpr const char* pointer_name = "CURRENT";
inline constexpr const char* pointer_staging_name = "CURRENT.tmp";
inline constexpr const char* staging_name = "pending";
inline constexpr std::string_view revision_prefix = "revision-";
inline constexpr const char* book_file_name = "workspace-scribbles.json";
inline constexpr const char* other_books_name = "books";
inline constexpr const char* deleted_name = "deleted";
inline constexpr const char* imports_name = "imports";

// The application data folder joined with "manuscript"; only computes the path.
Outcome<std::filesystem::path> manuscript_dir(std::string_view identifier);

std::string revision_folder_name(std::uint64_t revision);

// The save pointer's number: white space around it, an optional "+", decimal digits.
std::optional<std::uint64_t> parse_save_pointer(std::string_view text);

// The number of a folder named "revision-" and digits (an optional "+" before them).
std::optional<std::uint64_t> revision_of(std::string_view name);

// The book file of a revision: the newest name present, else the oldest name, unchecked.
std::filesystem::path book_file_of(FileSystem& fs, const std::filesystem::path& revision_folder);

}  // namespace tessaline::storage
