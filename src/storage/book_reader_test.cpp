/*
 * Checks both book readers against one table of cases, along with the ways they differ. The
 * argument reader sees members in ascending key order, keeps only the last of repeated keys and
 * reports no place. The file reader reads in written order, refuses a repeated record key and
 * places each fault at a line and column. Each ReaderCase runs through both readers unless the
 * bridge's parser would refuse the text. Separate tests cover defaults, round trips through the
 * writers, integer edge cases, repeated keys and trailing text.
 */
#include "storage/book_reader.h"

#include <gtest/gtest.h>

#include "storage/book_writer.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

std::string arg_outcome(const std::string& text) {
  // json::parse throws on text it refuses, so such cases must not reach this helper.
  Outcome<Book> book = book_from_arg(nlohmann::json::parse(text));
  return book ? "ok" : book.error();
}

std::string file_outcome(const std::string& text) {
  Outcome<Book> book = book_from_text(text);
  return book ? "ok" : book.error();
}

// A book text with `tail` spliced in after its required members.
std::string book_with(const std::string& tail) {
  // The tail goes before the closing brace, so it starts with a comma. The table's column numbers
  // count from the first byte of this prefix.
  return R"({"title":"T","chapters":[{"id":"c1","title":"Chapter 1","content":""}],"activeId":"c1","revision":0)" +
         tail + "}";
}

std::string notes_with(const std::string& members) {
  // The notes object is left open after its `plot` member, so `members` must start with a comma.
  return book_with(R"(,"notes":{"characters":[],"plot":"")" + members + "}");
}

// Builds one deleted chapter from `members` alone; the required id, title, content, deletedAt and
// position are up to the case.
std::string deleted_with(const std::string& members) { return book_with(R"(,"deletedChapters":[{)" + members + "}]"); }

// For texts the bridge's own parser refuses before any book reader sees them.
const std::string not_json = "not JSON";

// One table row: a text and the answer each reader should give.
struct ReaderCase {
  std::string label;
  std::string text;
  std::string from_arg;   // "ok" or the message
  std::string from_file;  // "ok" or the message with its place
};

class BookReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(BookReaders, AnswerAsEachReaderShould) {
  // Cases marked not_json run through the file reader only.
  if (GetParam().from_arg != not_json) {
    EXPECT_EQ(arg_outcome(GetParam().text), GetParam().from_arg) << GetParam().text;
  }
  EXPECT_EQ(file_outcome(GetParam().text), GetParam().from_file) << GetParam().text;
}

// A book as an array of eight elements, left unclosed so a case can close it, add a ninth element
// or add a trailing comma.
const std::string eight_fields = R"([{"characters":[],"plot":""},"b","T",[["c1","Chapter 1",""]],"c1",0,[],[])";

// Each column points at the byte where the fault was found. The readers differ on key order, on a
// repeated `title`, on a ninth array element and on choice values given as numbers or maps of the
// wrong size, which the file reader calls "expected value" instead of naming them.
INSTANTIATE_TEST_SUITE_P(Cases, BookReaders, ::testing::Values(
    ReaderCase{"minimal", book_with(""), "ok", "ok"},
    ReaderCase{"missing title before revision", R"({"chapters":[],"activeId":"c1"})", "missing field `title`",
               "missing field `title` at line 1 column 31"},
    ReaderCase{"value fault before missing key", R"({"title":5,"chapters":[]})",
               "invalid type: integer `5`, expected a string",
               "invalid type: integer `5`, expected a string at line 1 column 10"},
    ReaderCase{"argument takes members in key order", R"({"title":5,"activeId":7})",
               "invalid type: integer `7`, expected a string",
               "invalid type: integer `5`, expected a string at line 1 column 10"},
    ReaderCase{"negative revision", R"({"title":"T","chapters":[],"activeId":"a","revision":-1})",
               "invalid value: integer `-1`, expected u64",
               "invalid value: integer `-1`, expected u64 at line 1 column 55"},
    ReaderCase{"fractional revision", R"({"revision":3.0})", "invalid type: floating point `3.0`, expected u64",
               "invalid type: floating point `3.0`, expected u64 at line 1 column 15"},
    ReaderCase{"revision beyond 64 bits", R"({"revision":18446744073709551616})",
               "invalid type: floating point `1.8446744073709552e19`, expected u64",
               "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 32"},
    ReaderCase{"revision as text", R"({"revision":"1"})", "invalid type: string \"1\", expected u64",
               "invalid type: string \"1\", expected u64 at line 1 column 15"},
    ReaderCase{"null list", book_with(R"(,"otherBooks":null)"), "invalid type: null, expected a sequence",
               "invalid type: null, expected a sequence at line 1 column 117"},
    ReaderCase{"record as text", R"("x")", "invalid type: string \"x\", expected struct Book",
               "invalid type: string \"x\", expected struct Book at line 1 column 3"},
    ReaderCase{"chapter list as object", R"({"title":"T","chapters":{}})", "invalid type: map, expected a sequence",
               "invalid type: map, expected a sequence at line 1 column 25"},
    ReaderCase{"keys are case-sensitive", R"({"title":"T","chapters":[{"Id":"c1","title":"","content":""}]})",
               "missing field `id`", "missing field `id` at line 1 column 60"},
    ReaderCase{"repeated key", R"({"title":"A","title":"B","chapters":[]})", "missing field `activeId`",
               "duplicate field `title` at line 1 column 20"},
    ReaderCase{"unknown members are skipped", book_with(R"(,"extra":[{"deep":[1,2,{"x":null}]}],"otherBooks":[)"
               R"({"id":"b2","title":"","chapters":[],"activeId":"","revision":9,"otherBooks":[]}])"), "ok", "ok"},
    ReaderCase{"manuscript without id", book_with(R"(,"otherBooks":[{"title":"","chapters":[],"activeId":""}])"),
               "missing field `id`", "missing field `id` at line 1 column 154"},
    ReaderCase{"book as eight elements", eight_fields + "]", "ok", "ok"},
    ReaderCase{"book with a ninth element", eight_fields + ",1]", "invalid length 9, expected fewer elements in array",
               "trailing characters at line 1 column 75"},
    ReaderCase{"book array with a trailing comma", eight_fields + ",]", not_json,
               "trailing comma at line 1 column 75"},
    ReaderCase{"empty book array", "[]", "invalid length 2, expected struct Book with 8 elements",
               "invalid length 2, expected struct Book with 8 elements at line 1 column 2"},
    ReaderCase{"empty notes array", book_with(R"(,"notes":[])"),
               "invalid length 0, expected struct BookNotes with 6 elements",
               "invalid length 0, expected struct BookNotes with 6 elements at line 1 column 110"},
    ReaderCase{"notes as null", book_with(R"(,"notes":null)"), "invalid type: null, expected struct BookNotes",
               "invalid type: null, expected struct BookNotes at line 1 column 112"},
    ReaderCase{"tense null", notes_with(R"(,"tense":null)"), "ok", "ok"},
    ReaderCase{"tense as one-member map", notes_with(R"(,"tense":{"past":null})"), "ok", "ok"},
    ReaderCase{"unknown tense", notes_with(R"(,"tense":"Past")"), "unknown variant `Past`, expected `past` or `present`",
               "unknown variant `Past`, expected `past` or `present` at line 1 column 149"},
    ReaderCase{"unknown point of view", notes_with(R"(,"pointOfView":{"second-person":null})"),
               "unknown variant `second-person`, expected `first-person` or `third-person`",
               "unknown variant `second-person`, expected `first-person` or `third-person` at line 1 column 165"},
    ReaderCase{"tense as number", notes_with(R"(,"tense":1)"), "invalid type: integer `1`, expected string or map",
               "expected value at line 1 column 144"},
    ReaderCase{"tense as empty map", notes_with(R"(,"tense":{})"), "invalid value: map, expected map with a single key",
               "expected value at line 1 column 145"},
    ReaderCase{"tense as two-member map", notes_with(R"(,"tense":{"past":null,"present":null})"),
               "invalid value: map, expected map with a single key", "expected value at line 1 column 156"},
    ReaderCase{"point of view map followed by a second value", notes_with(R"(,"pointOfView":{"first-person":null 1})"),
               not_json, "expected value at line 1 column 171"},
    ReaderCase{"tense map with a number key", notes_with(R"(,"tense":{1:null})"),
               not_json, "key must be a string at line 1 column 145"},
    ReaderCase{"tense map with a value", notes_with(R"(,"tense":{"past":true})"),
               "invalid type: boolean `true`, expected unit",
               "invalid type: boolean `true`, expected unit at line 1 column 155"},
    ReaderCase{"scribbles value not text", notes_with(R"(,"chapterScribbles":{"c1":2})"),
               "invalid type: integer `2`, expected a string",
               "invalid type: integer `2`, expected a string at line 1 column 161"},
    ReaderCase{"deleted chapter complete", deleted_with(R"("id":"d1","title":"","content":"","deletedAt":5,"position":0)"),
               "ok", "ok"},
    ReaderCase{"deleted chapter lacks position and title", deleted_with(R"("id":"d1","content":"","deletedAt":5)"),
               "missing field `position`", "missing field `position` at line 1 column 157"},
    ReaderCase{"deleted chapter lacks title", deleted_with(R"("id":"d1","content":"","deletedAt":5,"position":1)"),
               "missing field `title`", "missing field `title` at line 1 column 170"},
    ReaderCase{"deleted chapter title not text",
               deleted_with(R"("id":"d1","title":2.5,"content":"","deletedAt":5,"position":1)"),
               "invalid type: floating point `2.5`, expected a string",
               "invalid type: floating point `2.5`, expected a string at line 1 column 182"},
    ReaderCase{"deleted chapter numbers come first",
               deleted_with(R"("id":7,"title":"","content":"","position":-1,"deletedAt":5)"),
               "invalid value: integer `-1`, expected usize",
               "invalid value: integer `-1`, expected usize at line 1 column 164"},
    ReaderCase{"deleted chapter as array", book_with(R"(,"deletedChapters":[["d1","","",5,0]])"),
               "invalid type: sequence, expected struct DeletedChapter",
               "invalid type: sequence, expected struct DeletedChapter at line 1 column 120"}),
    testing::label_name<ReaderCase>);

TEST(BookReaders, FillDefaultsForAbsentKeys) {
  // The same minimal text, which has no id, notes, deletedChapters or otherBooks, goes through
  // both readers, so the checks below see only their defaults.
  for (const Outcome<Book>& book : {book_from_arg(nlohmann::json::parse(book_with(""))), book_from_text(book_with(""))}) {
    ASSERT_TRUE(book) << book.error();
    EXPECT_EQ(book.value().id, "original-book");
    EXPECT_EQ(book.value().notes, BookNotes{});
    EXPECT_TRUE(book.value().deleted_chapters.empty());
    EXPECT_TRUE(book.value().other_books.empty());
  }
}

// A round trip through each writer must give back the same book.
TEST(BookReaders, ReadBackWhatTheWritersWrite) {
  Book book = testing::sample_book();
  book.notes.point_of_view = PointOfView::third_person;
  // This is 2^64 - 1, the largest u64; one more is read as floating point, as the table shows.
  book.revision = 18446744073709551615ULL;
  EXPECT_EQ(book_from_text(write_book_file(book)).value(), book);
  // nlohmann::json holds this value as an unsigned integer, so the argument reader takes its first
  // branch.
  EXPECT_EQ(book_from_arg(nlohmann::json::parse(book_to_json(book))).value(), book);
}

// Minus zero is the integer zero, and a negative integer is named as written, however far
// below the 64-bit range it lies; both readers read the same values the same way.
TEST(BookReaders, ReadIntegersByTheirValue) {
  auto with_revision = [](const std::string& revision) {
    return R"({"title":"T","chapters":[],"activeId":"c1","revision":)" + revision + "}";
  };
  // -0 is the integer zero for both readers, and it is read as revision 0.
  EXPECT_EQ(file_outcome(with_revision("-0")), "ok");
  EXPECT_EQ(arg_outcome(with_revision("-0")), "ok");
  EXPECT_EQ(book_from_text(with_revision("-0")).value().revision, 0u);
  // -2^63 fits in int64 yet is still refused as a value. One below it no longer fits, and it is
  // still named digit for digit.
  EXPECT_EQ(file_outcome(with_revision("-9223372036854775808")),
            "invalid value: integer `-9223372036854775808`, expected u64 at line 1 column 74");
  EXPECT_EQ(file_outcome(with_revision("-9223372036854775809")),
            "invalid value: integer `-9223372036854775809`, expected u64 at line 1 column 74");
  EXPECT_EQ(file_outcome(with_revision("-123456789012345678901234567890")),
            "invalid value: integer `-123456789012345678901234567890`, expected u64 at line 1 column 85");
  // -0.0 is a float, so it gives a type fault rather than a value fault.
  EXPECT_EQ(file_outcome(with_revision("-0.0")), "invalid type: floating point `-0.0`, expected u64 at line 1 column 58");
  const std::string title_minus_zero = R"({"title":-0,"chapters":[],"activeId":"c1","revision":0})";
  // Both readers name the title -0 as integer `0`.
  EXPECT_EQ(arg_outcome(title_minus_zero), "invalid type: integer `0`, expected a string");
  EXPECT_EQ(file_outcome(title_minus_zero), "invalid type: integer `0`, expected a string at line 1 column 11");
}

TEST(BookFileReader, LetsTheLaterOfRepeatedScribblesWin) {
  // Repeated keys inside a text map are not refused, unlike a repeated record key; the later value
  // replaces the earlier one.
  Outcome<Book> book = book_from_text(notes_with(R"(,"chapterScribbles":{"c1":"old","c1":"new"})"));
  ASSERT_TRUE(book) << book.error();
  EXPECT_EQ(book.value().notes.chapter_scribbles.at("c1"), "new");
}

TEST(BookFileReader, AcceptsTrailingWhiteSpaceButNoSecondValue) {
  // Trailing newlines are accepted. At the end of the text the column is 0, as with the empty text
  // and with a text cut off inside the chapter list.
  EXPECT_EQ(file_outcome(book_with("") + "\n\n"), "ok");
  EXPECT_EQ(file_outcome(book_with("") + "\n{}"), "trailing characters at line 2 column 1");
  EXPECT_EQ(file_outcome(""), "EOF while parsing a value at line 1 column 0");
  EXPECT_EQ(file_outcome("{\n  \"title\": \"T\",\n  \"chapters\": [\n"), "EOF while parsing a list at line 4 column 0");
}

TEST(CommandArgumentReader, TakesTheLastOfRepeatedKeys) {
  // nlohmann::json keeps only the later `title`, so this reader gets "B" where the file reader
  // reports a duplicate field.
  Outcome<Book> book = book_from_arg(nlohmann::json::parse(R"({"title":"A","title":"B","chapters":[],"activeId":"",)"
                                                           R"("revision":0})"));
  ASSERT_TRUE(book) << book.error();
  EXPECT_EQ(book.value().title, "B");
}

}  // namespace
}  // namespace tessaline::storage
