/*
 * Checks the identifier and uniqueness rules a book must meet before it is stored, and returns the
 * first failure in a fixed order. For the current book, validate_book_ids checks characters, then
 * chapters, then the book id. It then checks each other book in turn: characters, then its id,
 * then its chapters. Each uniqueness check uses a set of string views that point into the book
 * being checked.
 */
#include "storage/book_validation.h"

#include <unordered_set>

namespace tessaline::storage {
namespace {

using IdSet = std::unordered_set<std::string_view>;

bool is_identifier_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Adds a valid identifier to `seen`; false when it breaks the rule or is already there.
bool add_new(IdSet& seen, std::string_view id) { return is_valid_identifier(id) && seen.insert(id).second; }

}  // namespace

bool is_valid_identifier(std::string_view id) {
  // Length is counted in bytes, so an empty id is rejected before the byte loop runs.
  if (id.empty() || id.size() > 80) return false;
  for (char c : id) {
    if (!is_identifier_byte(c)) return false;
  }
  return true;
}

Status validate_character_ids(const std::vector<Character>& characters) {
  IdSet seen;
  for (const Character& character : characters) {
    if (!add_new(seen, character.id)) return fail("The character notes have invalid identifiers.");
  }
  return Done{};
}

Status validate_chapters(const std::vector<Chapter>& chapters, std::string_view active_id,
                         const std::vector<DeletedChapter>& deleted_chapters) {
  static constexpr const char* chapter_fault = "The book has invalid chapter information.";
  if (chapters.empty()) return fail(chapter_fault);
  IdSet seen;
  for (const Chapter& chapter : chapters) {
    // Live chapter ids must be unique within this one book; other books get their own set, so the
    // same ids may appear in each book.
    if (!add_new(seen, chapter.id)) return fail(chapter_fault);
  }
  // The active id is looked up before deleted chapters join the set, so it must name a live
  // chapter and never a deleted one.
  if (!seen.contains(active_id)) return fail(chapter_fault);
  // Deleted chapters share the set with live ones, so a deleted id that repeats a live id or
  // another deleted id fails.
  for (const DeletedChapter& chapter : deleted_chapters) {
    if (!add_new(seen, chapter.id)) return fail("The recently deleted chapters have invalid information.");
  }
  return Done{};
}

Status validate_book_ids(const Book& book) {
  if (Status s = validate_character_ids(book.notes.characters); !s) return s;
  if (Status s = validate_chapters(book.chapters, book.active_id, book.deleted_chapters); !s) return s;
  if (!is_valid_identifier(book.id)) return fail("The book identifier is invalid.");
  // Seeded with the current book's id, so an other book may not reuse it, and no two other books
  // may share an id.
  IdSet book_ids{book.id};
  for (const Manuscript& other : book.other_books) {
    if (Status s = validate_character_ids(other.notes.characters); !s) return s;
    if (!add_new(book_ids, other.id)) return fail("The saved books have invalid identifiers.");
    if (Status s = validate_chapters(other.chapters, other.active_id, other.deleted_chapters); !s) return s;
  }
  return Done{};
}

}  // namespace tessaline::storage
