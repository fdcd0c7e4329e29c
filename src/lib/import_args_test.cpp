/*
 * Checks that parse_import_args reads an array-valued `source` straight into bytes and leaves
 * every other member to the usual reader. Each argument text runs through read_source, and the
 * bytes or failure text are compared. The cases cover duplicate keys, where the last one decides,
 * nested `source` members that are left alone, element type and range faults, and syntax faults
 * given with line and column.
 */
#include "lib/import_args.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

// The bytes read, or the failure text (without the bridge's prefix).
std::string read(const std::string& args) {
  ImportArgs parsed = parse_import_args("import_book", args);
  auto source = read_source(parsed, "import_book");
  // The failure text starts with the bridge's prefix ending in the first ": ", and skipping past
  // it leaves only the reader's own message.
  if (!source) return source.error().substr(source.error().find(": ") + 2);
  std::string bytes;
  // Each byte is written in decimal followed by a space, so [0,1,255] gives "0 1 255 " and an
  // empty array gives "", which no failure text matches.
  for (std::uint8_t byte : source.value()) bytes += std::to_string(byte) + ' ';
  return bytes;
}

TEST(ImportArgs, ReadsSourceStraightIntoBytesAndKeepsTheRest) {
  // 18446744073709551616 is one past the largest 64-bit unsigned value, so it is read as a
  // floating-point number and fails as a type, not as a range.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"source":[0,1,255]})", "0 1 255 "},
      {R"({"source":[]})", ""},
      {R"({"source":"x","source":[7]})", "7 "},
      {R"({"source":[7],"source":"x"})", "invalid type: string \"x\", expected a sequence"},
      {R"({"book":{"source":[300]},"source":[1]})", "1 "},
      {R"({"source":[1,{"a":[2]},3]})", "invalid type: map, expected u8"},
      {R"({"source":[true]})", "invalid type: boolean `true`, expected u8"},
      {R"({"source":[null,256]})", "invalid type: null, expected u8"},
      {R"({"source":[1e2]})", "invalid type: floating point `100.0`, expected u8"},
      {R"({"source":null})", "invalid type: null, expected a sequence"},
      {R"({"source":[1,2)", "EOF while parsing a list at line 1 column 14"},
      {R"({"source":[01]})", "invalid number at line 1 column 13"},
      {R"({"source":[1,]})", "trailing comma at line 1 column 14"},
      {R"({"source":[1]} x)", "trailing characters at line 1 column 16"},
      {R"({"source":[1]},"source":5})", "trailing characters at line 1 column 15"},
      {R"({"source":[-0,0]})", "0 0 "},
      {R"({"source":[-9223372036854775809]})", "invalid value: integer `-9223372036854775809`, expected u8"},
      {R"({"source":[-99999999999999999999999]})", "invalid value: integer `-99999999999999999999999`, expected u8"},
      {R"({"source":[18446744073709551616]})", "invalid type: floating point `1.8446744073709552e19`, expected u8"},
      {R"({"source":[-0.0]})", "invalid type: floating point `-0.0`, expected u8"},
      {R"({"source":[2,"\ud800"]})", "unexpected end of hex escape at line 1 column 21"},
      {R"({ "source" : [ 3 , 4 ] , "fileName" : "a" })", "3 4 "},
      {R"({"source":[5],"source":[6]})", "6 "},
      {R"({"source":[6],"source":[5]})", "5 "},
      {R"({"source":[1],"source":[2]})", "2 "},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(read(args), expected) << args;

  // The escaped quotes and "]}" in fileName, and the nested book with its own `source`, check that
  // only the top-level member is read as bytes and that the rest survives as parsed JSON.
  ImportArgs parsed = parse_import_args(
      "import_book", R"({"fileName":"a \"b\" ]}.md","source":[1],"book":{"source":[2],"t":[{"u":"]"}]},"n":-1.5e3})");
  EXPECT_EQ(parsed.others.text("fileName").value(), "a \"b\" ]}.md");
  EXPECT_EQ(parsed.others.value("book").value().dump(), R"({"source":[2],"t":[{"u":"]"}]})");
  EXPECT_EQ(parsed.others.value("n").value().dump(), "-1500.0");
}

}  // namespace
}  // namespace tessaline
