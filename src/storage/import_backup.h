// Importing a manuscript: a backup of the imported file, then a save of the new library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "lib/outcome.h"
#include "storage/book.h"
#include "storage/book_saver.h"
#include "storage/file_system.h"

namespace tessaline::storage {

inline constexpr std::size_t largest_import = 10 * 1024 * 1024;

// Seconds and nanoseconds since 1970; a negative `seconds` is a clock set before 1970.
struct WallTime {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
};
using WallClock = std::function<WallTime()>;
WallTime system_wall_time();

// Keeps `source` under "imports" in the manuscript folder, then stores `book` as a save does.
// Holds the manuscript lock from the first check to the end of the save.
Outcome<Book> import_book(const std::filesystem::path& folder, std::string_view file_name,
                          std::span<const std::uint8_t> source, Book book);
Outcome<Book> import_book(FileSystem& fs, const WallClock& clock, const std::filesystem::path& folder,
                          std::string_view file_name, std::span<const std::uint8_t> source, Book book);

}  // namespace tessaline::storage
