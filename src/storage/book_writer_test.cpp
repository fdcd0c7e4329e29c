/*
 * Checks the JSON writer against golden pretty and compact texts of the sample book, then probes
 * single rules. An unset tense or point of view is left out, and set ones follow chapterScribbles.
 * Only the characters JSON requires are escaped, and scribble keys come out sorted by bytes. The
 * largest revision is written in full. The compact form has no white space outside strings.
 */
#include "storage/book_writer.h"

#include <gtest/gtest.h>

#include <limits>

#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

// Two-space indent, a space after each colon, empty containers written as {} or [], and no line
// feed after the final brace.
constexpr const char* sample_pretty = R"({
  "notes": {
    "characters": [
      {
        "id": "c-1",
        "name": "Ada",
        "role": "lead",
        "relationships": "sister of Tom",
        "notes": "Quiet."
      }
    ],
    "plot": "A storm comes.",
    "bookScribbles": "",
    "chapterScribbles": {
      "ch-1": "tighten"
    },
    "tense": "past"
  },
  "id": "book-1",
  "title": "The Long Tide",
  "chapters": [
    {
      "id": "ch-1",
      "title": "Chapter 1",
      "content": "# Morning\n\nThe sea was *grey*."
    },
    {
      "id": "ch-2",
      "title": "Chapter 2",
      "content": ""
    }
  ],
  "activeId": "ch-2",
  "revision": 0,
  "deletedChapters": [
    {
      "id": "old-3",
      "title": "Chapter 3",
      "content": "Gone — but kept.",
      "deletedAt": 1700000000000,
      "position": 2
    }
  ],
  "otherBooks": [
    {
      "notes": {
        "characters": [],
        "plot": "",
        "bookScribbles": "",
        "chapterScribbles": {}
      },
      "id": "book-2",
      "title": "Second",
      "chapters": [
        {
          "id": "ch-1",
          "title": "Chapter 1",
          "content": "Another book's text."
        }
      ],
      "activeId": "ch-1",
      "deletedChapters": []
    }
  ]
})";

// The same document as sample_pretty. The raw-string pieces are joined and must match it token for
// token, with no white space between tokens.
constexpr const char* sample_compact =
    R"({"notes":{"characters":[{"id":"c-1","name":"Ada","role":"lead","relationships":"sister of Tom",)"
    R"("notes":"Quiet."}],"plot":"A storm comes.","bookScribbles":"","chapterScribbles":{"ch-1":"tighten"},)"
    R"("tense":"past"},"id":"book-1","title":"The Long Tide","chapters":[{"id":"ch-1","title":"Chapter 1",)"
    R"("content":"# Morning\n\nThe sea was *grey*."},{"id":"ch-2","title":"Chapter 2","content":""}],)"
    R"("activeId":"ch-2","revision":0,"deletedChapters":[{"id":"old-3","title":"Chapter 3",)"
    R"("content":"Gone — but kept.","deletedAt":1700000000000,"position":2}],"otherBooks":[{"notes":)"
    R"({"characters":[],"plot":"","bookScribbles":"","chapterScribbles":{}},"id":"book-2","title":"Second",)"
    R"("chapters":[{"id":"ch-1","title":"Chapter 1","content":"Another book's text."}],"activeId":"ch-1",)"
    R"("deletedChapters":[]}]})";

TEST(BookWriter, WritesTheGoldenTexts) {
  EXPECT_EQ(write_book_file(testing::sample_book()), sample_pretty);
  EXPECT_EQ(book_to_json(testing::sample_book()), sample_compact);
}

TEST(BookWriter, LeavesOutUnsetChoicesAndWritesSetOnesLast) {
  Book book = testing::one_chapter_book("");
  book.notes.point_of_view = PointOfView::third_person;
  std::string compact = book_to_json(book);
  // With only point of view set, it comes right after chapterScribbles and closes the notes
  // object; the pretty check also pins the four-space indent inside notes.
  EXPECT_NE(compact.find(R"("chapterScribbles":{},"pointOfView":"third-person"})"), std::string::npos) << compact;
  EXPECT_EQ(compact.find("tense"), std::string::npos);
  std::string pretty = write_book_file(book);
  EXPECT_NE(pretty.find("\"chapterScribbles\": {},\n    \"pointOfView\": \"third-person\"\n  },"), std::string::npos)
      << pretty;
  EXPECT_EQ(pretty.find("tense"), std::string::npos);
  book.notes.tense = Tense::present;
  book.notes.point_of_view = PointOfView::first_person;
  EXPECT_NE(book_to_json(book).find(R"("tense":"present","pointOfView":"first-person"})"), std::string::npos);
}

TEST(BookWriter, EscapesOnlyWhatJsonRequires) {
  Book book = testing::one_chapter_book("");
  // Quote, backslash and control bytes need escaping; slash, DEL and non-ASCII text must pass
  // through unchanged.
  book.title = std::string("a\"b\\c/d\te\nf\rg\bh\fi") + '\x01' + '\x1f' + '\x7f' + "é—";
  std::string expected = R"("title":"a\"b\\c/d\te\nf\rg\bh\fi\u0001\u001f)" + std::string("\x7f") + "é—\"";
  EXPECT_NE(book_to_json(book).find(expected), std::string::npos) << book_to_json(book);
}

TEST(BookWriter, SortsScribblesByBytesAndWritesLargeNumbers) {
  Book book = testing::one_chapter_book("");
  // Inserted out of order; uppercase letters have smaller byte values, so A-upper sorts ahead of
  // both lowercase keys.
  book.notes.chapter_scribbles = {{"b-lower", "2"}, {"A-upper", "1"}, {"a-lower", "3"}};
  book.revision = std::numeric_limits<std::uint64_t>::max();
  std::string compact = book_to_json(book);
  EXPECT_NE(compact.find(R"("chapterScribbles":{"A-upper":"1","a-lower":"3","b-lower":"2"})"), std::string::npos);
  // The largest uint64 value must be written as a plain integer, with no exponent or rounding.
  EXPECT_NE(compact.find(R"("revision":18446744073709551615,)"), std::string::npos);
}

TEST(BookWriter, CompactFormHasNoWhiteSpaceOutsideStrings) {
  std::string compact = book_to_json(testing::sample_book());
  bool in_string = false;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    char c = compact[i];
    // A quote not preceded by a backslash opens or closes a string; white space is checked only
    // outside strings.
    if (c == '"' && (i == 0 || compact[i - 1] != '\\')) in_string = !in_string;
    if (!in_string) {
      EXPECT_TRUE(c != ' ' && c != '\n' && c != '\t') << "at " << i;
    }
  }
  // The pretty form ends on the closing brace, with no trailing line feed.
  EXPECT_EQ(write_book_file(testing::sample_book()).back(), '}');
}

}  // namespace
}  // namespace tessaline::storage
