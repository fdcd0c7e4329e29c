// Reading the saved library back from the manuscript folder. It only reads, with one
// exception: what a first save cut short left without a pointer is finished or cleared, so
// that the writer is never locked out of a book that is whole on disk.
#pragma once

#include <filesystem>
#include <optional>

#include "lib/outcome.h"
#include "storage/book.h"
#include "storage/file_system.h"

namespace tessaline::storage {

// Nothing when no book has been saved yet; else the book with every chapter's content.
// Holds the manuscript lock while it reads.
Outcome<std::optional<Book>> load_saved_book(const std::filesystem::path& folder);
Outcome<std::optional<Book>> load_saved_book(FileSystem& fs, const std::filesystem::path& folder);

// The same for a caller that already holds the manuscript lock.
Outcome<std::optional<Book>> load_saved_book_locked(FileSystem& fs, const std::filesystem::path& folder);

}  // namespace tessaline::storage
