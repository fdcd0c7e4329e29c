/*
 * Tests how the bridge's answer text becomes a proofreading outcome: each failure comes out with
 * its exact message, and answers of any other shape pass on as the parsed value. The size cases
 * sit on either side of the 256,000-byte limit, built with json_text_of_size.
 */
#include "proofreading/proofread_job.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline::proofreading {
namespace {

using nlohmann::json;

// A JSON string value whose whole text is `bytes` long.
std::string json_text_of_size(std::size_t bytes) { return "\"" + std::string(bytes - 2, 'a') + "\""; }

// Null, oversized, unparsable and error-carrying answers all come out as failures; an "error" that
// is an empty string still counts and gives an empty message.
TEST(ProofOutcomeFromAnswer, Failures) {
  struct Case {
    std::optional<std::string> answer;
    const char* error;
  };
  // The trailing " x" after a complete object makes the whole answer unreadable, because the parse
  // takes every byte up to the terminator.
  for (const Case& c : std::vector<Case>{
           {std::nullopt, "The proofreader returned no result."},
           {json_text_of_size(256'001), "Too many proofreading results. Try a shorter section."},
           {"not json", "The proofreader returned an unreadable result."},
           {R"({"issues":[]} x)", "The proofreader returned an unreadable result."},
           {"", "The proofreader returned an unreadable result."},
           {"\"\xFF\"", "The proofreader returned an unreadable result."},
           {R"({"error":"That proofreader language is unavailable on this Mac."})",
            "That proofreader language is unavailable on this Mac."},
           {R"({"issues":[],"error":""})", ""},
       }) {
    // A missing answer becomes a null pointer rather than an empty string, so the first case
    // reaches the null branch; the empty-string case fails as unreadable instead.
    ProofOutcome outcome = proof_outcome_from_answer(c.answer ? c.answer->c_str() : nullptr);
    ASSERT_FALSE(outcome) << c.answer.value_or("null");
    EXPECT_EQ(outcome.error(), c.error) << c.answer.value_or("null");
  }
}

// An "error" that is not a string, and values that are not objects, fall through to the parsed
// value. 256,000 bytes is the largest answer allowed, since only more than that is refused.
TEST(ProofOutcomeFromAnswer, OtherShapesPassOnUnchanged) {
  for (const std::string& answer : {json_text_of_size(256'000), std::string(R"({"error":5})"), std::string(" [1,2]\n"),
                                    std::string("null"), std::string(R"({"limited":0,"issues":[]})")}) {
    ProofOutcome outcome = proof_outcome_from_answer(answer.c_str());
    ASSERT_TRUE(outcome) << answer.substr(0, 40);
    EXPECT_EQ(outcome.value(), json::parse(answer)) << answer.substr(0, 40);
  }
}

}  // namespace
}  // namespace tessaline::proofreading
