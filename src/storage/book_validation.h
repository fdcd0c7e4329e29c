// Identifier rules and the structural facts the manuscript folder layout relies on.
#pragma once

#include <string_view>
#include <vector>

#include "lib/outcome.h"
#include "storage/book.h"

namespace tessaline::storage {

// 1 to 80 bytes, each an ASCII letter, digit or hyphen: safe as a file or folder name.
bool is_valid_identifier(std::string_view id);

Status validate_character_ids(const std::vector<Character>& characters);
Status validate_chapters(const std::vector<Chapter>& chapters, std::string_view active_id,
                         const std::vector<DeletedChapter>& deleted_chapters);
// Checks the current book completely, then each other book in order.
Status validate_book_ids(const Book& book);

}  // namespace tessaline::storage
