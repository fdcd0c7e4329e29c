/*
 * Drives read_coach_reply through a table of service responses, checking each for whether it
 * succeeds and for the exact answer or failure text it yields. The cases cover the three failure
 * texts the reader produces, the service's own error passed through, both byte limits at their
 * edges (64,000 answer bytes, 500 error bytes), answers blank under Unicode white space, and
 * bodies the strict JSON parser refuses.
 */
#include "coach/coach_reply.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tessaline::coach {
namespace {

// These must match the reader's failure strings character for character, since each case compares
// the whole text.
const std::string no_answer = "Writing support returned no answer. Please try again.";
const std::string unreadable = "Writing support returned an unreadable answer.";
const std::string could_not_answer = "Writing support could not answer. Please try again.";

// Bodies are built through the JSON library, so the newlines in the untrimmed case arrive escaped
// inside a valid one-member object.
std::string answer_body(const std::string& answer) { return nlohmann::json{{"answer", answer}}.dump(); }
std::string error_body(const std::string& error) { return nlohmann::json{{"error", error}}.dump(); }

TEST(CoachReply, TakesTheAnswerOrTheServicesErrorOrNamesTheFault) {
  struct Case {
    const char* name;
    CoachResponse response;
    std::string expected;  // the answer, or the failure text
    bool ok;
  };
  // 500 bytes is exactly the error limit; one more 'e' makes the 501-byte case that falls back to
  // could_not_answer.
  const std::string longest_error(500, 'e');
  const Case cases[] = {
      {"answer", {true, R"({"answer":"Vary the sentence length.","model":"x"})"}, "Vary the sentence length.", true},
      {"answer kept untrimmed", {true, " \n" + answer_body("\nShow, then tell.\n") + "\r\n"}, "\nShow, then tell.\n", true},
      {"answer of 64,000 bytes", {true, answer_body(std::string(64'000, 'a'))}, std::string(64'000, 'a'), true},
      {"answer of 64,001 bytes", {true, answer_body(std::string(64'001, 'a'))}, no_answer, false},
      {"answer of spaces", {true, answer_body("   ")}, no_answer, false},
      {"answer of Unicode white space", {true, answer_body("\u3000\u2028\u00a0\u0085\t")}, no_answer, false},
      {"empty answer", {true, answer_body("")}, no_answer, false},
      {"answer not a string", {true, R"({"answer":42})"}, no_answer, false},
      {"success without answer", {true, error_body("x")}, no_answer, false},
      {"success with an array", {true, R"(["answer"])"}, no_answer, false},
      {"empty body", {true, ""}, unreadable, false},
      {"body not JSON", {true, "<html>Bad gateway</html>"}, unreadable, false},
      {"two values", {true, answer_body("a") + answer_body("b")}, unreadable, false},
      {"byte-order mark", {true, "\xEF\xBB\xBF" + answer_body("a")}, unreadable, false},
      {"NUL after the answer", {true, answer_body("Fine.") + std::string("\0<html>", 7)}, unreadable, false},
      {"NUL after the error", {false, error_body("Revoked.") + std::string(1, '\0')}, unreadable, false},
      {"error of 500 bytes", {false, error_body(longest_error)}, longest_error, false},
      {"error of 501 bytes", {false, error_body(longest_error + "e")}, could_not_answer, false},
      {"failure with an answer", {false, answer_body("Fine.")}, could_not_answer, false},
      {"error not a string", {false, R"({"error":{"text":"x"}})"}, could_not_answer, false},
      {"failure body not JSON", {false, "Unauthorized"}, unreadable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome<std::string> reply = read_coach_reply(c.response);
    // ASSERT ends a case whose status is wrong, so the next line never reads value() from a
    // failure or error() from a success.
    ASSERT_EQ(reply.ok(), c.ok);
    EXPECT_EQ(reply.ok() ? reply.value() : reply.error(), c.expected);
  }
}

}  // namespace
}  // namespace tessaline::coach
