/*
 * Builds the JSON reply from the findings. Each finding, up to `kIssueLimit`, becomes one issue
 * carrying its offset, length, text, kind, message and filtered replacements. Spelling findings
 * get their replacements from the `Suggest` callback; grammar findings carry their own.
 * `encode_proof_reply` serialises the reply and falls back to a fixed error object.
 */
#include "proofreading/proof_reply.h"

#include "proofreading/utf16_length.h"

namespace tessaline::proofreading {
namespace {

constexpr std::size_t kMaxReplacements = 5;
constexpr std::size_t kMaxReplacementUnits = 200;

// Suggestions that fit a one-line replacement, in the checker's order.
nlohmann::json replacements(const std::vector<std::string>& candidates) {
  nlohmann::json kept = nlohmann::json::array();
  for (const std::string& candidate : candidates) {
    // The check comes before the filter, so once five are kept no further candidate is inspected.
    if (kept.size() == kMaxReplacements) break;
    // Only a line feed excludes a candidate; a carriage return passes. Length is counted in UTF-16
    // units, so 200 is kept and 201 is dropped.
    if (candidate.find('\n') != std::string::npos || utf16_length(candidate) > kMaxReplacementUnits) continue;
    kept.push_back(candidate);
  }
  return kept;
}

nlohmann::json make_proof_issue(std::string_view text, const ProofFinding& finding,
                                const std::vector<std::string>& candidates) {
  bool spelling = finding.kind == ProofKind::spelling;
  return {
      {"offset", finding.range.offset},
      {"length", finding.range.length},
      {"text", finding.range.in(text)},
      {"kind", spelling ? "spelling" : "grammar"},
      {"message", spelling ? std::string(kSpellingMessage) : finding.message},
      {"replacements", replacements(candidates)},
  };
}

}  // namespace

nlohmann::json build_proof_reply(std::string_view text, const std::vector<ProofFinding>& findings,
                                 const Suggest& suggest) {
  nlohmann::json issues = nlohmann::json::array();
  for (const ProofFinding& finding : findings) {
    // Stopping here also means `suggest` is never called for findings past the limit.
    if (issues.size() >= kIssueLimit) break;
    bool spelling = finding.kind == ProofKind::spelling;
    issues.push_back(make_proof_issue(text, finding, spelling ? suggest(finding.range) : finding.candidates));
  }
  // Set to 1 as soon as 100 issues exist, even when exactly 100 findings were given and nothing
  // was dropped.
  int limited = issues.size() >= kIssueLimit ? 1 : 0;
  return {{"issues", std::move(issues)}, {"limited", limited}};
}

std::string encode_proof_reply(const nlohmann::json& reply) {
  try {
    // With nlohmann's default error handling, `dump` throws `type_error` on a string that is not
    // valid UTF-8.
    return reply.dump();
  } catch (const nlohmann::json::type_error&) {  // text that is not UTF-8
    return R"({"error":"The proofreader could not read its results."})";
  }
}

}  // namespace tessaline::proofreading
