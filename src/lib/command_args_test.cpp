/*
 * Tests that CommandArgs and parse_import_args refuse a malformed text with the same reader words,
 * read the last of a repeated key, and name out-of-range integers as the book file reader does.
 * read_book is the common path: it parses as save_book, reads `book` with storage::book_from_arg,
 * and gives either the revision or the failure text.
 */
#include "lib/command_args.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/import_args.h"
#include "storage/book_reader.h"

namespace tessaline {
namespace {

using namespace std::string_literals;

std::string read_book(const std::string& args) {
  auto book = CommandArgs::parse("save_book", args).read("book", storage::book_from_arg);
  return book ? "revision " + std::to_string(book.value().revision) : book.error();
}

// Every failure from read_book starts with this, because read wraps the reader's message for the
// key `book`.
const char* kPrefix = "invalid args `book` for command `save_book`: ";

TEST(CommandArgs, AnUnreadableTextIsTheArgumentsFaultInTheReadersWords) {
  // The `s` suffix keeps the embedded NUL. The object text is 35 characters long, so the NUL at
  // column 36 is trailing. In the ` x` case the space is passed over and the fault lands on the x
  // at column 37.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"book":{"title":"\ud800"}})", "unexpected end of hex escape at line 1 column 25"},
      {"{\"book\":{\"title\":\"t\",\"revision\":2}}\0junk"s, "trailing characters at line 1 column 36"},
      {R"({"book":{"title":"t","revision":2}} x)", "trailing characters at line 1 column 37"},
      {R"({"book":{"title":"t","revision":2}}})", "trailing characters at line 1 column 36"},
      {R"({"book":{"title":"t","revision":2}},"book":5})", "trailing characters at line 1 column 36"},
      {R"({"book":])", "expected value at line 1 column 9"},
      {R"([{"book":{"title":"t","revision":2}}])", "invalid type: sequence, expected a map"},
      {"", "EOF while parsing a value at line 1 column 0"},
  };
  // Each case goes through both readers, so the import's one-pass reader must agree with the full
  // reader on the words and on the column.
  for (const auto& [args, fault] : cases) {
    EXPECT_EQ(read_book(args), kPrefix + fault) << args;
    // The import's one-pass reader refuses the same text with the same words.
    ImportArgs import = parse_import_args("import_book", args);
    EXPECT_EQ(import.others.text("fileName").error(), "invalid args `fileName` for command `import_book`: " + fault)
        << args;
  }
}

// The `book` argument with `revision` written as given.
std::string with_revision(const std::string& revision) {
  return R"({"book":{"title":"t","chapters":[],"activeId":"","revision":)" + revision + "}}";
}

TEST(CommandArgs, ReadsTheLastOfARepeatedKeyAndIntegersByTheirValue) {
  // The first `book` is 5, which alone would fail. substr(1) drops with_revision's opening brace
  // so its book follows as a second `book` member, and that later value gives revision 7.
  EXPECT_EQ(read_book(R"({"book":5,)" + with_revision("7").substr(1)), "revision 7");
  // -0 reads as integer zero and passes, while -0.0 is floating point. 18446744073709551615 is the
  // largest u64 and reads; one more is shown as floating point.
  const std::pair<std::string, std::string> cases[] = {
      {"-0", "revision 0"},
      {"-1", kPrefix + "invalid value: integer `-1`, expected u64"s},
      {"-9223372036854775808", kPrefix + "invalid value: integer `-9223372036854775808`, expected u64"s},
      // Below the 64-bit range still an integer, named as written; above it, floating point.
      {"-9223372036854775809", kPrefix + "invalid value: integer `-9223372036854775809`, expected u64"s},
      {"-1000000000000000000000000000000",
       kPrefix + "invalid value: integer `-1000000000000000000000000000000`, expected u64"s},
      {"1000000000000000000000000000000", kPrefix + "invalid type: floating point `1e30`, expected u64"s},
      {"-0.0", kPrefix + "invalid type: floating point `-0.0`, expected u64"s},
      {"18446744073709551615", "revision 18446744073709551615"},
      {"18446744073709551616", kPrefix + "invalid type: floating point `1.8446744073709552e19`, expected u64"s},
  };
  for (const auto& [revision, expected] : cases) EXPECT_EQ(read_book(with_revision(revision)), expected) << revision;
}

// The book argument's fault, read as `save_book` and as `import_book` read it, must be the
// book file's fault without its place.
TEST(CommandArgs, NameEachIntegerAsTheBookFileReaderDoes) {
  // The integers are zero with a sign, the smallest signed 64-bit value, one below it, far below
  // it, just above the unsigned range and far above it.
  const std::string integers[] = {"-0", "-1", "-9223372036854775808", "-9223372036854775809",
                                  "-1000000000000000000000000000000", "18446744073709551616",
                                  "1000000000000000000000000000000"};
  // Where an integer may stand in a book: the three unsigned fields, a chapter's text, a deleted
  // chapter's text (set aside before it is read) and a tense's unit.
  const auto places = [](const std::string& n) {
    return std::vector<std::string>{
        R"({"title":"t","chapters":[],"activeId":"","revision":)" + n + "}",
        R"({"title":"t","chapters":[],"activeId":"","revision":0,"deletedChapters":[{"id":"d","title":"",)"
        R"("content":"","position":0,"deletedAt":)" + n + "}]}",
        R"({"title":"t","chapters":[],"activeId":"","revision":0,"deletedChapters":[{"id":"d","title":"",)"
        R"("content":"","deletedAt":0,"position":)" + n + "}]}",
        R"({"title":"t","chapters":[{"id":"c1","title":"","content":""},{"id":"c2","title":"","content":)" + n +
            R"(}],"activeId":"","revision":0})",
        R"({"title":"t","chapters":[],"activeId":"","revision":0,"notes":{"characters":[],"plot":"",)"
        R"("tense":{"past":)" + n + "}}}",
        R"({"title":"t","chapters":[],"activeId":"","revision":0,"deletedChapters":[{"id":"d","title":)" + n +
            R"(,"content":"","position":0,"deletedAt":0}]})",
    };
  };
  for (const std::string& integer : integers) {
    for (const std::string& book : places(integer)) {
      Outcome<storage::Book> from_file = storage::book_from_text(book);
      // The file reader's message ends with its place in the text. Cutting at the last ` at line `
      // leaves the words that both argument readers must give.
      std::string file_fault = from_file ? "ok" : from_file.error().substr(0, from_file.error().rfind(" at line "));
      // The same book is read as save_book's argument and, below, from the import reader's
      // `others`.
      auto from_arg = CommandArgs::parse("save_book", R"({"book":)" + book + "}").read("book", storage::book_from_arg);
      EXPECT_EQ(from_arg ? "ok" : from_arg.error(), from_file ? "ok" : kPrefix + file_fault) << book;
      ImportArgs import = parse_import_args("import_book", R"({"fileName":"a.txt","book":)" + book + "}");
      auto imported = import.others.read("book", storage::book_from_arg);
      EXPECT_EQ(imported ? "ok" : imported.error(),
                from_file ? "ok" : "invalid args `book` for command `import_book`: " + file_fault)
          << book;
    }
  }
}

// One below the signed 64-bit minimum is still named as an integer, written in full.
TEST(CommandArgs, NamesAnIntegerBelowTheRangeAsWrittenWhereverTheArgumentsHoldIt) {
  EXPECT_EQ(CommandArgs::parse("proofread", R"({"text":-9223372036854775809})").text("text").error(),
            "invalid args `text` for command `proofread`: invalid type: integer `-9223372036854775809`, expected a string");
  // With a later `text` of -1e30 the message names that floating value, not the earlier written
  // integer.
  EXPECT_EQ(CommandArgs::parse("proofread", R"({"text":-9223372036854775809,"text":-1e30})").text("text").error(),
            "invalid args `text` for command `proofread`: invalid type: floating point `-1e30`, expected a string");
  // check names the whole text as an integer and expects a map.
  EXPECT_EQ(CommandArgs::check("-99999999999999999999").error(),
            "invalid type: integer `-99999999999999999999`, expected a map");
  // A `source` that is no array falls back to the usual reader in read_source, which names the
  // value as written and expects a sequence.
  ImportArgs import = parse_import_args("import_book", R"({"source":-9223372036854775809})");
  EXPECT_EQ(read_source(import, "import_book").error(),
            "invalid args `source` for command `import_book`: invalid type: integer `-9223372036854775809`, expected "
            "a sequence");
}

}  // namespace
}  // namespace tessaline
