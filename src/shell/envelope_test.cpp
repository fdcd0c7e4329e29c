/*
 * Tests read_envelope through one helper that flattens the result into cmd|key|args, adding |fault
 * when an argument fault is set, or returns the refusal text. The first test covers member order,
 * white space, escapes in the command name, repeated members, and the bridge's own shape breaking
 * inside or after the arguments. In those breaking cases the arguments pass through as written,
 * together with the reader's fault. The second test covers refusals: faults before that shape is
 * complete, faults outside the arguments, and valid JSON that is no command.
 */
#include "shell/envelope.h"

#include <gtest/gtest.h>

namespace tessaline::shell {
namespace {

using namespace std::string_literals;

struct EnvelopeCase {
  std::string text;
  std::string expected;  // "cmd|key|args" or "cmd|key|args|fault", or the refusal
};

std::string outcome(std::string_view text) {
  Outcome<Envelope> read = read_envelope(text);
  if (!read) return read.error();
  const Envelope& e = read.value();
  // A missing key shows as an empty middle field, because read_envelope substitutes an empty
  // string.
  return e.cmd + "|" + e.key + "|" + std::string(e.args_json) + (e.args_fault ? "|" + *e.args_fault : "");
}

TEST(Envelope, ReadsExactlyOneObjectInAnyMemberOrder) {
  // In the fifth case args_json starts at the first byte after the colon, so the space before the
  // brace is kept while the space after the object is not.
  const EnvelopeCase cases[] = {
      {R"({"cmd":"save_book","key":"ab","args":{"book":{"title":"A \"b\" }"}}})",
       R"(save_book|ab|{"book":{"title":"A \"b\" }"}})"},
      {R"({"cmd":"load_book","key":"ab","args":{}})", "load_book|ab|{}"},
      {R"({"cmd":"x\u0041","key":"k","args":{}})", "xA|k|{}"},
      {R"({"args":{"b":1},"key":"k","cmd":"quit_app"})", R"(quit_app|k|{"b":1})"},
      {R"( { "cmd" : "quit_app" , "args" : { "b" : [ 1 ] } , "extra" : [ null ] } )", R"(quit_app|| { "b" : [ 1 ] })"},
      {R"({"cmd":"quit_app"})", "quit_app||{}"},
      // The last of a repeated member wins, as in every other reader of the bridge.
      {R"({"cmd":"load_book","key":"first","args":{},"cmd":"quit_app","key":"second","args":{}})",
       "quit_app|second|{}"},
      {R"({"cmd":"quit_app","key":"k","args":[],"args":{"a":1}})", R"(quit_app|k|{"a":1})"},
      // The bridge's shape with a fault from the arguments on: the page's argument text, as
      // written, reaches the command, whose reader names the argument.
      {R"({"cmd":"save_book","key":"k","args":{"book":]}}})",
       R"(save_book|k|{"book":]}}|expected value at line 1 column 45)"},
      {R"({"cmd":"save_book","key":"k","args":{"book":{"title":"\ud800"}}})",
       R"(save_book|k|{"book":{"title":"\ud800"}}|unexpected end of hex escape at line 1 column 61)"},
      {R"({"cmd":"save_book","key":"k","args":{"book":{}} x})",
       R"(save_book|k|{"book":{}} x|expected `,` or `}` at line 1 column 49)"},
      {R"({"cmd":"quit_app","key":"k","args":{}}})", "quit_app|k|{}}|trailing characters at line 1 column 39"},
      {R"({"cmd":"quit_app","key":"k","args":{},})", "quit_app|k|{},|trailing comma at line 1 column 39"},
  };
  for (const EnvelopeCase& c : cases) EXPECT_EQ(outcome(c.text), c.expected) << c.text;
}

TEST(Envelope, RefusesWhatIsNotOneCommandObject) {
  const std::string not_a_command = "The request is not a command.";
  // The second case breaks after a complete bridge shape but is still refused, because cmd was
  // later given as a number, which clears cmd_is_text. In the third and fourth cases the arguments
  // come before the key or cmd, so args_start is never set.
  const EnvelopeCase cases[] = {
      {"{\"cmd\":\"quit_app\",\"key\":\"k\",\"args\":{}}\0junk"s,
       "The request is not a command: trailing characters at line 1 column 39."},
      {R"({"cmd":"save_book","key":"k","args":{"book":{}},"cmd":5,})",
       "The request is not a command: trailing comma at line 1 column 57."},
      {R"({"args":{"book":]},"cmd":"save_book","key":"k"})", "The request is not a command: expected value at line 1 column 17."},
      {R"({"cmd":"save_book","args":{"book":]},"key":"k"})", "The request is not a command: expected value at line 1 column 35."},
      {R"({"cmd":"save_book","key":"k","args":{"book":])", "The request is not a command: expected value at line 1 column 45."},
      {R"({"key":"k","args":{},"cmd":"quit_app","x":]})", "The request is not a command: expected value at line 1 column 43."},
      {"", "The request is not a command: EOF while parsing a value at line 1 column 0."},
      {R"({"cmd":"quit_app","key":"k","args":[]})", not_a_command},
      {R"({"key":"k","args":{}})", not_a_command},
      {R"("quit_app")", not_a_command},
      {R"({"cmd":5,"key":"k","args":{}})", not_a_command},
      {R"({"cmd":"quit_app","key":null,"args":{}})", not_a_command},
  };
  for (const EnvelopeCase& c : cases) EXPECT_EQ(outcome(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tessaline::shell
