// Turns the check's findings into the reply the command passes on to the page.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "proofreading/proof_finding.h"

namespace tessaline::proofreading {

inline constexpr std::string_view kSpellingMessage = "Possible spelling mistake.";
// The reply stops growing after the result that brings it to this many issues.
inline constexpr std::size_t kIssueLimit = 100;

// Suggested spellings for the word at a range of the text.
using Suggest = std::function<std::vector<std::string>(const TextRange&)>;

// {"issues": [...], "limited": 0 or 1} for `findings` in their order; asks for suggestions only
// for the spelling findings it keeps.
nlohmann::json build_proof_reply(std::string_view text, const std::vector<ProofFinding>& findings,
                                 const Suggest& suggest);

// The reply as compact JSON text, or the error object when it cannot be written.
std::string encode_proof_reply(const nlohmann::json& reply);

}  // namespace tessaline::proofreading
