// Reading one revision folder of the manuscript folder back as a whole book.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "lib/outcome.h"
#include "storage/book.h"
#include "storage/file_system.h"

namespace tessaline::storage {

// The book of revision `number`, every chapter's content read from its file; the first
// failure (a missing or unreadable file, a book file of another revision) ends the read.
Outcome<Book> read_revision(FileSystem& fs, const std::filesystem::path& revision_folder, std::uint64_t number);

// Fills each content from its chapter file: "{id}.md" in `folder`, deleted ones in "deleted".
Status read_chapter_files(FileSystem& fs, const std::filesystem::path& folder, std::vector<Chapter>& chapters,
                          std::vector<DeletedChapter>& deleted_chapters);

}  // namespace tessaline::storage
