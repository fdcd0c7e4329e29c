/*
 * Checks that ascii_reply turns two-, three- and four-byte characters and malformed input into the
 * expected escapes, and leaves plain ASCII unchanged. It also checks that a JSON dump rewritten
 * this way parses back to the same value. Finally, it checks the '1' and '0' framing and the
 * escapes json_string writes.
 */
#include "shell/ascii_reply.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tessaline::shell {
namespace {

TEST(AsciiReply, WritesEveryOtherCharacterAsAnEscape) {
  struct Case {
    std::string reply, written;
  };
  const Case cases[] = {
      {R"(1{"title":"Call me Ishmael."})", R"(1{"title":"Call me Ishmael."})"},
      {"1\"\xE2\x80\x9C" "Call me\xE2\x80\x9D\"", R"(1"\u201cCall me\u201d")"},
      {"1\"caf\xC3\xA9 \xC2\xA3" "3\"", R"(1"caf\u00e9 \u00a33")"},
      {"1\"\xF0\x9F\x90\x8B\"", R"(1"\ud83d\udc0b")"},
      // Malformed: a cut-off sequence, a lone continuation byte, an encoded surrogate.
      {"1\"a\xF0\x9F\x90\"", R"(1"a\ufffd")"},
      {"1\"\x80z\"", R"(1"\ufffdz")"},
      {"1\"\xED\xA0\x80\"", R"(1"\ufffd\ufffd\ufffd")"},
  };
  // The input is streamed with a failure so the failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(ascii_reply(c.reply), c.written) << c.reply;
}

TEST(AsciiReply, ThePageReadsTheSameValue) {
  nlohmann::json book = {{"title", "Moby-Dick; or, The Whale"},
                         {"content", "\xE2\x80\x9CThe ship\xE2\x80\x99s bell\xE2\x80\x9D \xE2\x80\x94 \xF0\x9F\x90\x8B, "
                                     "\\\"quoted\\\" \xC3\xA6ther"}};
  std::string written = ascii_reply(book.dump());
  // Every byte must be below 0x80 for the page to get a one-byte string.
  for (unsigned char byte : written) ASSERT_LT(byte, 0x80);
  // The escapes decode to the same characters, so the parsed value equals the original tree.
  EXPECT_EQ(nlohmann::json::parse(written), book);
}

TEST(AsciiReply, FramesAnswersAndErrorsForTheBridge) {
  EXPECT_EQ(answer_reply("{\"title\":\"caf\xC3\xA9\"}"), R"(1{"title":"caf\u00e9"})");
  EXPECT_EQ(answer_reply("null"), "1null");
  EXPECT_EQ(error_reply("Command x not found"), R"(0"Command x not found")");
  // The quotation marks are escaped by the JSON string writer, the dash by its code point, and the
  // stray 0xFF byte becomes U+FFFD.
  EXPECT_EQ(error_reply("\"quoted\" \xE2\x80\x94 \xFF"), R"(0"\"quoted\" \u2014 \ufffd")");
}

TEST(JsonString, EscapesWhatJsonNeedsAndWritesTheRestInAscii) {
  // Quote, backslash, newline and control byte get JSON's own escapes; the dash and the invalid
  // byte get ASCII escapes.
  EXPECT_EQ(json_string("a\"\\\n\x01\xE2\x80\x94\xFF"), R"("a\"\\\n\u0001\u2014\ufffd")");
}

}  // namespace
}  // namespace tessaline::shell
