/*
 * Tests the bridge's JSON reader by running the same text two ways: once building a tree and once
 * only skipping it. Both ways must accept the same texts and stop with the same fault message.
 * Every case also requires the reader to reach the end of the text, so anything after the one
 * value counts as a fault. Further tests check two more things: the side tree that keeps the
 * written text of integers below -2^63, and how a single number is classed as integer, wide
 * integer or floating point while its text is kept.
 */
#include "shell/bridge_json_reader.h"

#include <gtest/gtest.h>

namespace tessaline::shell {
namespace {

using namespace std::string_literals;

// The tree as compact JSON, or the fault.
std::string read(std::string_view text) {
  BridgeJsonReader reader(text);
  nlohmann::json value;
  // Both the value and end_of_text must succeed. Whichever fails first leaves its message in the
  // reader, so the helper returns that fault instead of a partial tree.
  if (!reader.value(value) || !reader.end_of_text()) return reader.fault();
  // nlohmann::json keeps object keys in sorted order by default, so dump() writes "a" before "b"
  // whatever order the text used.
  return value.dump();
}

// Runs the skipping path over the same text and returns "ok" or the fault, so each test can
// compare it with read().
std::string skip(std::string_view text) {
  BridgeJsonReader reader(text);
  if (!reader.skip_value() || !reader.end_of_text()) return reader.fault();
  return "ok";
}

// The first case decodes every escape, including a surrogate pair, into UTF-8 bytes, and raw UTF-8
// passes through unchanged. 127 nested arrays are still accepted, one level below the 128 that
// fails with the recursion limit.
TEST(BridgeJsonReader, ReadsOneValueWithTheLastOfARepeatedKey) {
  const std::pair<std::string, std::string> cases[] = {
      {R"( {"b":[true,false,null],"a":"x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"} )",
       R"({"a":"x\"\\/\b\f\n\r\té😀","b":[true,false,null]})"},
      {R"({"a":1,"a":{"b":2},"a":[3]})", R"({"a":[3]})"},
      {"\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80\"", "\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80\""},
      // Minus zero is zero; integers too wide for 64 bits keep the nearest double.
      {"[-0,0,18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809,2.5,1e2,1e-400]",
       "[0,0,18446744073709551615,1.8446744073709552e+19,-9223372036854775808,-9.223372036854776e+18,2.5,100.0,0.0]"},
      {std::string(127, '[') + std::string(127, ']'), std::string(127, '[') + std::string(127, ']')},
  };
  // Every case must be both readable and skippable, so the skip path cannot accept less than the
  // read path.
  for (const auto& [text, tree] : cases) {
    EXPECT_EQ(read(text), tree) << text;
    EXPECT_EQ(skip(text), "ok") << text;
  }
}

// The tree holds an integer below -2^63 as a double; its text is kept at the same place, and
// a later occurrence of a key takes the earlier one's text away.
TEST(BridgeJsonReader, KeepsTheTextOfEachIntegerBelowTheRange) {
  // In the first case, in-range values become null placeholders that keep the array's shape, and
  // member c disappears because -9223372036854775808 still fits in 64 bits. In the second, the
  // later "a" is a floating value and clears the earlier text. The third has nothing below the
  // range, so kept stays null. A lone top-level value is kept as its string.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"a":[1,-9223372036854775809,{"b":-1000000000000000000000000000000}],"c":-9223372036854775808})",
       R"({"a":[null,"-9223372036854775809",{"b":"-1000000000000000000000000000000"}]})"},
      {R"({"a":-99999999999999999999,"a":-1e30,"b":{"c":-99999999999999999999},"b":{"d":-99999999999999999999}})",
       R"({"b":{"d":"-99999999999999999999"}})"},
      {"[-0,-1,18446744073709551616,-1.5e300,{}]", "null"},
      {"-18446744073709551616", R"("-18446744073709551616")"},
  };
  for (const auto& [text, written] : cases) {
    BridgeJsonReader reader(text);
    nlohmann::json value, kept;
    // kept is filled alongside the tree through value()'s second argument, and dumps as null when
    // no integer fell below the range.
    ASSERT_TRUE(reader.value(value, &kept) && reader.end_of_text()) << reader.fault();
    EXPECT_EQ(kept.dump(), written) << text;
  }
}

// Each fault is placed at the byte that breaks the syntax: the column counts the bytes of
// its line up to and including that byte.
TEST(BridgeJsonReader, RefusesAnythingButOneValueWithTheReadersMessage) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"{\"book\":{}}\0junk"s, "trailing characters at line 1 column 12"},
      {"{\"a\":1}\n\n x", "trailing characters at line 3 column 2"},
      {"{} {}", "trailing characters at line 1 column 4"},
      {"\xef\xbb\xbf{}", "expected value at line 1 column 1"},
      {"[", "EOF while parsing a list at line 1 column 1"},
      {"{", "EOF while parsing an object at line 1 column 1"},
      {R"({"a")", "EOF while parsing an object at line 1 column 4"},
      {R"({"a":)", "EOF while parsing a value at line 1 column 5"},
      {R"([1,)", "EOF while parsing a value at line 1 column 3"},
      {R"("abc)", "EOF while parsing a string at line 1 column 4"},
      {R"({"a" 1})", "expected `:` at line 1 column 6"},
      {R"([1 2])", "expected `,` or `]` at line 1 column 4"},
      {R"({"a":1 "b":2})", "expected `,` or `}` at line 1 column 8"},
      {R"({1:2})", "key must be a string at line 1 column 2"},
      {R"({"a":1,2:3})", "key must be a string at line 1 column 8"},
      {R"([1,])", "trailing comma at line 1 column 4"},
      {R"({"a":1,})", "trailing comma at line 1 column 8"},
      {R"({"book":]}}})", "expected value at line 1 column 9"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"trux", "expected ident at line 1 column 4"},
      {"nul1", "expected ident at line 1 column 4"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"-a", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.e5", "invalid number at line 1 column 3"},
      {"1e+", "EOF while parsing a value at line 1 column 3"},
      {"1ex", "invalid number at line 1 column 3"},
      {"[1e400]", "number out of range at line 1 column 6"},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
      {R"("\q")", "invalid escape at line 1 column 3"},
      {R"("\u12G4")", "invalid escape at line 1 column 6"},
      {R"("\u12)", "EOF while parsing a string at line 1 column 5"},
      // What the page's script writes for a lone surrogate.
      {R"({"a":"\ud800"})", "unexpected end of hex escape at line 1 column 13"},
      {R"("\ud800x")", "unexpected end of hex escape at line 1 column 8"},
      {R"("\ud800\u0041")", "lone leading surrogate in hex escape at line 1 column 13"},
      {R"("\udc00")", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"a\xff\"", "invalid unicode code point at line 1 column 3"},
      {"\"a\xc0\xaf\"", "invalid unicode code point at line 1 column 3"},
      {"\"\xe2\x82\"", "invalid unicode code point at line 1 column 4"},
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 3"},
      {"\"\xf4\x90\x80\x80\"", "invalid unicode code point at line 1 column 3"},
      {"\"\xe2\x82", "EOF while parsing a string at line 1 column 3"},
      {std::string(128, '['), "recursion limit exceeded at line 1 column 128"},
  };
  // Both paths must fail with the identical message, so a check added to one path has to be added
  // to the other.
  for (const auto& [text, fault] : cases) {
    EXPECT_EQ(read(text), fault) << text;
    EXPECT_EQ(skip(text), fault) << text;
  }
}

// The sign is kept apart from the magnitude, so -0 stays a negative integer and
// 9223372036854775809 fits as a magnitude. Past 2^64-1 the kind becomes wide_integer with
// magnitude 0. A dot or an exponent in the text makes the kind floating, also with magnitude 0.
TEST(BridgeJsonReader, TellsIntegersFromFloatingPointAsWritten) {
  struct Case {
    const char* text;
    JsonNumber::Kind kind;
    bool negative;
    std::uint64_t magnitude;
  };
  const Case cases[] = {
      {"255", JsonNumber::Kind::integer, false, 255},
      {"-0", JsonNumber::Kind::integer, true, 0},
      {"-9223372036854775809", JsonNumber::Kind::integer, true, 9223372036854775809ULL},
      {"-18446744073709551616", JsonNumber::Kind::wide_integer, true, 0},
      {"18446744073709551616", JsonNumber::Kind::wide_integer, false, 0},
      {"-0.0", JsonNumber::Kind::floating, true, 0},
      {"3e0", JsonNumber::Kind::floating, false, 0},
  };
  for (const Case& c : cases) {
    BridgeJsonReader reader(c.text);
    JsonNumber number;
    // number() reads one number without requiring end_of_text, and its text must match the input
    // byte for byte.
    ASSERT_TRUE(reader.number(number)) << c.text;
    EXPECT_EQ(number.kind, c.kind) << c.text;
    EXPECT_EQ(number.negative, c.negative) << c.text;
    EXPECT_EQ(number.magnitude, c.magnitude) << c.text;
    EXPECT_EQ(number.text, c.text);
  }
}

}  // namespace
}  // namespace tessaline::shell
