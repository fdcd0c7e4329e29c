/*
 * Tests `build_proof_reply` and `encode_proof_reply`. It covers which replacements are kept, where
 * issues stop and how many times suggestions are asked for, and the error object written for text
 * that is not UTF-8.
 */
#include "proofreading/proof_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline::proofreading {
namespace {

using nlohmann::json;

// A spelling finding built from `offset`, with no message or candidates of its own.
ProofFinding spelling_at(std::size_t offset) { return {ProofKind::spelling, {offset, offset + 1, offset, 1}, {}, {}}; }

TEST(ProofReply, OffersOnlyOneLineReplacementsOfAtMostTwoHundredUnitsAndAtMostFive) {
  std::string text = "x";
  std::string units200(198, 'a');
  // The emoji is a surrogate pair, so 198 + 2 = 200 units.
  units200 += "😀";  // two units: exactly 200
  std::vector<std::string> candidates = {"with\nbreak", units200 + "a", "", "carriage\rreturn", units200,
                                         "one", "two", "three"};
  json reply = build_proof_reply(text, {spelling_at(0)}, [&](const TextRange&) { return candidates; });
  // "with\nbreak" and the 201-unit string are dropped. "", "carriage\rreturn", the 200-unit
  // string, "one" and "two" fill the five places, so "three" is never considered.
  EXPECT_EQ(reply["issues"][0]["replacements"], json({"", "carriage\rreturn", units200, "one", "two"}));
}

TEST(ProofReply, LimitsTheIssuesAndAsksForNoSuggestionsBeyondTheLimit) {
  struct Case {
    std::size_t findings;
    std::size_t issues;
    int limited;
  };
  // 99 findings is not limited. 100 is limited even though nothing is dropped. 150 is cut to 100,
  // and `asked` proves only 100 suggestion calls were made.
  for (const Case& c : {Case{0, 0, 0}, Case{99, 99, 0}, Case{100, 100, 1}, Case{150, 100, 1}}) {
    std::string text(c.findings, 'x');
    std::vector<ProofFinding> findings;
    for (std::size_t i = 0; i < c.findings; ++i) findings.push_back(spelling_at(i));
    std::size_t asked = 0;
    json reply = build_proof_reply(text, findings, [&](const TextRange&) {
      ++asked;
      return std::vector<std::string>{};
    });
    EXPECT_EQ(reply["issues"].size(), c.issues) << c.findings;
    EXPECT_EQ(reply["limited"], c.limited) << c.findings;
    EXPECT_EQ(asked, c.issues) << c.findings;
  }
}

TEST(ProofReply, TextThatIsNotUtf8GivesTheErrorObject) {
  // 0xFF can never appear in valid UTF-8, so dumping must throw.
  json reply = {{"issues", json::array({{{"text", "\xFF"}}})}, {"limited", 0}};
  EXPECT_EQ(encode_proof_reply(reply), R"({"error":"The proofreader could not read its results."})");
}

}  // namespace
}  // namespace tessaline::proofreading
