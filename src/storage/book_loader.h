// Reading the saved library back from the manuscript folder. It only reads: nothing is
// created, changed, repaired or removed, whatever it finds.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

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

// Fills each content from its chapter file: "{id}.md" in `folder`, deleted ones in "deleted".
Status read_chapter_files(FileSystem& fs, const std::filesystem::path& folder, std::vector<Chapter>& chapters,
                          std::vector<DeletedChapter>& deleted_chapters);

}  // namespace tessaline::storage
