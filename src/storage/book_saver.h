// Saving the library as a new numbered revision of the manuscript folder.
#pragma once

#include <filesystem>

#include "lib/outcome.h"
#include "storage/book.h"
#include "storage/file_system.h"

namespace tessaline::storage {

class ManuscriptLock;

// Revisions kept after a save: the newest this many.
inline constexpr std::uint64_t kept_revisions = 20;

struct SaveOptions {
  unsigned writer_threads = 8;  // files written and flushed at once while staging
};

// Accepted only when `book.revision` is the saved revision. Answers the book as sent,
// full contents included, with its new revision. Holds the manuscript lock while it works.
Outcome<Book> store_book(const std::filesystem::path& folder, Book book);
Outcome<Book> store_book(FileSystem& fs, const std::filesystem::path& folder, Book book, SaveOptions options = {});

// The same for a caller that already holds the manuscript lock (import).
Outcome<Book> store_book_locked(FileSystem& fs, ManuscriptLock& lock, const std::filesystem::path& folder, Book book,
                                SaveOptions options = {});

}  // namespace tessaline::storage
