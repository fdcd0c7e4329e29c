#include "shell/envelope.h"

#include <gtest/gtest.h>

namespace tessaline::shell {
namespace {

struct EnvelopeCase {
  const char* text;
  bool valid;
  const char* cmd;
  const char* key;
  const char* args;
};

TEST(Envelope, ReadsTheBridgeShapeAndAnyOtherObject) {
  const EnvelopeCase cases[] = {
      {R"({"cmd":"save_book","key":"ab","args":{"book":{"title":"A \"b\" }"}}})", true, "save_book", "ab",
       R"({"book":{"title":"A \"b\" }"}})"},
      {R"({"cmd":"load_book","key":"ab","args":{}})", true, "load_book", "ab", "{}"},
      {R"({"cmd":"x\u0041","key":"k","args":{}})", true, "xA", "k", "{}"},
      {R"({"args":{"b":1},"key":"k","cmd":"quit_app"})", true, "quit_app", "k", R"({"b":1})"},
      {R"({"cmd":"quit_app"})", true, "quit_app", "", "{}"},
      {R"({"cmd":"quit_app","key":"k","args":[]})", false, "", "", ""},
      {R"({"key":"k","args":{}})", false, "", "", ""},
      {R"("quit_app")", false, "", "", ""},
      {R"({"cmd":5,"key":"k","args":{}})", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const EnvelopeCase& c : cases) {
    auto envelope = read_envelope(c.text);
    ASSERT_EQ(envelope.has_value(), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(envelope->cmd, c.cmd) << c.text;
    EXPECT_EQ(envelope->key, c.key) << c.text;
    EXPECT_EQ(envelope->args_json, c.args) << c.text;
  }
}

}  // namespace
}  // namespace tessaline::shell
