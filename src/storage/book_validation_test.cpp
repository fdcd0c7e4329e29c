/*
 * Tests the identifier rule on its edge cases, then runs a table of edits against a fresh sample
 * book to check that validate_book_ids reports the first fault in its checking order. Each case
 * applies its change, runs the check, and compares the error text with the expected one. An empty
 * string stands for a valid book. Several cases break two rules at once, so the expected message
 * shows which check runs first.
 */
#include "storage/book_validation.h"

#include <gtest/gtest.h>

#include <functional>

#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

// Copies of the messages in the validation code; the cases compare them by exact text.
constexpr const char* characters_fault = "The character notes have invalid identifiers.";
constexpr const char* chapters_fault = "The book has invalid chapter information.";
constexpr const char* deleted_fault = "The recently deleted chapters have invalid information.";
constexpr const char* book_id_fault = "The book identifier is invalid.";
constexpr const char* other_ids_fault = "The saved books have invalid identifiers.";

TEST(Identifiers, AllowOneToEightyLettersDigitsAndHyphens) {
  EXPECT_TRUE(is_valid_identifier(std::string(80, 'a')));
  EXPECT_TRUE(is_valid_identifier("Ab-09-zZ"));
  // Rejects 81 bytes, the empty string, underscore, space, dot, both slashes, and non-ASCII bytes.
  for (std::string bad : {std::string(81, 'a'), std::string(), std::string("a_b"), std::string("a b"),
                          std::string("a.b"), std::string("a/b"), std::string("a\\b"), std::string("caf\xc3\xa9")}) {
    EXPECT_FALSE(is_valid_identifier(bad)) << bad;
  }
}

struct ValidationCase {
  std::string label;
  std::function<void(Book&)> change;
  std::string expected;  // empty: valid
};

class BookValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(BookValidation, ReportsTheFirstFaultInItsOrder) {
  Book book = testing::sample_book();
  GetParam().change(book);
  Status status = validate_book_ids(book);
  // A passing status maps to the empty string, which matches the expected text of the valid cases.
  EXPECT_EQ(status ? std::string() : status.error(), GetParam().expected);
}

// The cases that edit other books rely on the sample holding at least one other book.
Manuscript& other(Book& book) { return book.other_books[0]; }

// The "no chapters, bad book id too" case expects the chapter message because chapters are checked
// before the book id. The "current book before other books" case expects the deleted-chapter
// message even though the other book has no chapters. The same-ids-across-books cases pass because
// character and chapter ids are unique only within each book.
INSTANTIATE_TEST_SUITE_P(Cases, BookValidation, ::testing::Values(
    ValidationCase{"sample", [](Book&) {}, ""},
    ValidationCase{"no chapters, bad book id too", [](Book& b) { b.chapters.clear(); b.id = "bad id"; },
                   chapters_fault},
    ValidationCase{"repeated chapter", [](Book& b) { b.chapters[1].id = "ch-1"; b.active_id = "ch-1"; }, chapters_fault},
    ValidationCase{"open chapter is a deleted one", [](Book& b) { b.active_id = "old-3"; }, chapters_fault},
    ValidationCase{"deleted equals a chapter", [](Book& b) { b.deleted_chapters[0].id = "ch-1"; }, deleted_fault},
    ValidationCase{"two deleted alike", [](Book& b) { b.deleted_chapters.push_back(b.deleted_chapters[0]); },
                   deleted_fault},
    ValidationCase{"characters before chapters",
                   [](Book& b) { b.notes.characters.push_back(b.notes.characters[0]); b.chapters.clear(); },
                   characters_fault},
    ValidationCase{"chapters before the book id", [](Book& b) { b.id = ""; b.active_id = "none"; }, chapters_fault},
    ValidationCase{"bad book id", [](Book& b) { b.id = "book_1"; }, book_id_fault},
    ValidationCase{"same character id in two books",
                   [](Book& b) { other(b).notes.characters = b.notes.characters; }, ""},
    ValidationCase{"same chapter ids in two books", [](Book& b) { other(b).chapters[0].id = "ch-2"; other(b).active_id = "ch-2"; },
                   ""},
    ValidationCase{"other book repeats the current id", [](Book& b) { other(b).id = b.id; }, other_ids_fault},
    ValidationCase{"two other books alike", [](Book& b) { b.other_books.push_back(other(b)); }, other_ids_fault},
    ValidationCase{"other book characters before its id",
                   [](Book& b) { other(b).id = "bad id"; other(b).notes.characters = {{"x y", "", "", "", ""}}; },
                   characters_fault},
    ValidationCase{"other book id before its chapters", [](Book& b) { other(b).id = "."; other(b).chapters.clear(); },
                   other_ids_fault},
    ValidationCase{"current book before other books",
                   [](Book& b) { other(b).chapters.clear(); b.deleted_chapters[0].id = ""; }, deleted_fault},
    ValidationCase{"other book chapters", [](Book& b) { other(b).active_id = "missing"; }, chapters_fault}),
    testing::label_name<ValidationCase>);

}  // namespace
}  // namespace tessaline::storage
