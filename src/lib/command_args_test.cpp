#include "lib/command_args.h"

#include <gtest/gtest.h>

#include "lib/import_args.h"
#include "storage/book_reader.h"

namespace tessaline {
namespace {

using namespace std::string_literals;

std::string read_book(const std::string& args) {
  auto book = CommandArgs::parse("save_book", args).read("book", storage::book_from_arg);
  return book ? "revision " + std::to_string(book.value().revision) : book.error();
}

const char* kPrefix = "invalid args `book` for command `save_book`: ";

TEST(CommandArgs, AnUnreadableTextIsTheArgumentsFaultInTheReadersWords) {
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

TEST(CommandArgs, ReadsTheLastOfARepeatedKeyAndMinusZeroAsZero) {
  EXPECT_EQ(read_book(R"({"book":5,)" + with_revision("7").substr(1)), "revision 7");
  const std::pair<std::string, std::string> cases[] = {
      {"-0", "revision 0"},
      {"-1", kPrefix + "invalid value: integer `-1`, expected u64"s},
      {"-9223372036854775808", kPrefix + "invalid value: integer `-9223372036854775808`, expected u64"s},
      {"-0.0", kPrefix + "invalid type: floating point `-0.0`, expected u64"s},
      {"18446744073709551615", "revision 18446744073709551615"},
      {"18446744073709551616", kPrefix + "invalid type: floating point `1.8446744073709552e19`, expected u64"s},
  };
  for (const auto& [revision, expected] : cases) EXPECT_EQ(read_book(with_revision(revision)), expected) << revision;
}

}  // namespace
}  // namespace tessaline
