/*
 * Drives JsonTextReader through skip_value and end_of_text and matches each fault's message and
 * line:column against an expected text. A second test then checks which kind number gives to
 * integers and floating values. Columns count bytes, so every place below can be traced byte by
 * byte from the start of the text.
 */
#include "storage/json_text_reader.h"

#include <gtest/gtest.h>


namespace tessaline::storage {
namespace {

// The whole text as one value: "ok", or the fault with its place.
std::string outcome_of(std::string_view text) {
  // The whole text must be one value followed by nothing but white space.
  JsonTextReader reader(text);
  if (reader.skip_value() && reader.end_of_text()) return "ok";
  TextPlace place = reader.fault_place();
  return reader.fault_message() + " at " + std::to_string(place.line) + ":" + std::to_string(place.column);
}

struct SyntaxCase {
  std::string text;
  std::string expected;
};

class JsonSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(JsonSyntax, GivesTheMessageAtItsPlace) { EXPECT_EQ(outcome_of(GetParam().text), GetParam().expected); }

// In "1 2", end_of_text skips the space and faults on the 2 at column 3. In {"a": followed by 127
// brackets, the object is the first level, so the 127th bracket, byte 132, goes past the limit.
INSTANTIATE_TEST_SUITE_P(Cases, JsonSyntax, ::testing::Values(
    SyntaxCase{"", "EOF while parsing a value at 1:0"},
    SyntaxCase{" \n", "EOF while parsing a value at 2:0"},
    SyntaxCase{"{}\n\n", "ok"},
    SyntaxCase{"[1, {\"a\": [true, false, null]}, \"x\", -2.5e3]", "ok"},
    SyntaxCase{"\xEF\xBB\xBF{}", "expected value at 1:1"},
    SyntaxCase{"x", "expected value at 1:1"},
    SyntaxCase{"1 2", "trailing characters at 1:3"},
    SyntaxCase{"[1,]", "trailing comma at 1:4"},
    SyntaxCase{"[1 2]", "expected `,` or `]` at 1:4"},
    SyntaxCase{"[1", "EOF while parsing a list at 1:2"},
    SyntaxCase{"[1,", "EOF while parsing a value at 1:3"},
    SyntaxCase{"[,1]", "expected value at 1:2"},
    SyntaxCase{"{\"a\":1,}", "trailing comma at 1:8"},
    SyntaxCase{"{\"a\" 1}", "expected `:` at 1:6"},
    SyntaxCase{"{\"a\":1 \"b\":2}", "expected `,` or `}` at 1:8"},
    SyntaxCase{"{1:2}", "key must be a string at 1:2"},
    SyntaxCase{"{", "EOF while parsing an object at 1:1"},
    SyntaxCase{"{\"a\"", "EOF while parsing an object at 1:4"},
    SyntaxCase{"{\"a\":1,", "EOF while parsing a value at 1:7"},
    SyntaxCase{"tru", "EOF while parsing a value at 1:3"},
    SyntaxCase{"trux", "expected ident at 1:4"},
    SyntaxCase{"\"abc", "EOF while parsing a string at 1:4"},
    SyntaxCase{"\"a\\x\"", "invalid escape at 1:4"},
    SyntaxCase{"\"a\\", "EOF while parsing a string at 1:3"},
    SyntaxCase{"\"\\u12\"", "EOF while parsing a string at 1:6"},
    SyntaxCase{"\"\\u12G4\"", "invalid escape at 1:6"},
    SyntaxCase{"\"\\uG000\"", "invalid escape at 1:4"},
    SyntaxCase{"\"\\uDC00\"", "lone leading surrogate in hex escape at 1:7"},
    SyntaxCase{"\"\\uD800\"", "unexpected end of hex escape at 1:8"},
    SyntaxCase{"\"\\uD800\\n\"", "unexpected end of hex escape at 1:9"},
    SyntaxCase{"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape at 1:13"},
    SyntaxCase{"\"\\uD83D\\uDE00 \\u00e9 \\/\"", "ok"},
    SyntaxCase{"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at 1:3"},
    SyntaxCase{"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at 2:0"},
    SyntaxCase{"\"\xff\"", "invalid unicode code point at 1:2"},
    SyntaxCase{"\"ab\x80" "cd\"", "invalid unicode code point at 1:4"},
    SyntaxCase{"\"\xed\xa0\x80\"", "invalid unicode code point at 1:3"},
    SyntaxCase{"\"\xe2\x82(\"", "invalid unicode code point at 1:4"},
    SyntaxCase{"\"\xc3\"", "invalid unicode code point at 1:3"},
    SyntaxCase{"\"\xe2\x82", "EOF while parsing a string at 1:3"},
    SyntaxCase{"\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"", "ok"},
    SyntaxCase{"01", "invalid number at 1:2"},
    SyntaxCase{"-", "EOF while parsing a value at 1:1"},
    SyntaxCase{"-a", "invalid number at 1:2"},
    SyntaxCase{"1.", "EOF while parsing a value at 1:2"},
    SyntaxCase{"1.a", "invalid number at 1:3"},
    SyntaxCase{"1e", "EOF while parsing a value at 1:2"},
    SyntaxCase{"1e+", "EOF while parsing a value at 1:3"},
    SyntaxCase{"1ex", "invalid number at 1:3"},
    SyntaxCase{"1e400", "number out of range at 1:5"},
    SyntaxCase{"[1e-400, -0, 123456789012345678901234567890]", "ok"},
    SyntaxCase{std::string(127, '[') + std::string(127, ']'), "ok"},
    SyntaxCase{std::string(128, '['), "recursion limit exceeded at 1:128"},
    SyntaxCase{"{\"a\":" + std::string(127, '['), "recursion limit exceeded at 1:132"}));

TEST(JsonNumbers, KeepIntegersAsIntegersAndReadTheRestAsFloatingPoint) {
  struct Case {
    const char* text;
    JsonNumber::Kind kind;
  };
  using K = JsonNumber::Kind;
  // The first two numbers sit on either side of the unsigned 64-bit maximum. The negative pair sit
  // on either side of the signed 64-bit minimum, yet both stay negative_integer with their text
  // kept.
  for (Case c : {Case{"18446744073709551615", K::unsigned_integer}, Case{"18446744073709551616", K::floating},
                 Case{"-9223372036854775808", K::negative_integer}, Case{"-9223372036854775809", K::negative_integer},
                 Case{"-0", K::unsigned_integer}, Case{"3.0", K::floating}, Case{"-0.0", K::floating},
                 Case{"1E2", K::floating}}) {
    JsonTextReader reader(c.text);
    JsonNumber number;
    // peek must come first, because number expects the cursor on the number's first byte.
    ASSERT_TRUE(reader.peek() && reader.number(number)) << c.text;
    EXPECT_EQ(number.kind, c.kind) << c.text;
    if (number.kind == K::negative_integer) {
      EXPECT_EQ(number.negative_text, c.text);
    }
    // "-0" is read as the unsigned value zero, not as a negative integer.
    if (number.kind == K::unsigned_integer && c.text[0] == '-') {
      EXPECT_EQ(number.unsigned_value, 0u);
    }
  }
}

}  // namespace
}  // namespace tessaline::storage
