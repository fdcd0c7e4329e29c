// The grammar rules of our own: a handful of mistakes that can be told from the words alone.
#pragma once

#include <string_view>
#include <vector>

#include "proofreading/proof_finding.h"

namespace tessaline::proofreading {

inline constexpr std::string_view kRepeatedWordMessage = "This word is repeated.";
inline constexpr std::string_view kArticleMessage = "Use “an” before a word that starts with a vowel sound.";
inline constexpr std::string_view kSpaceBeforePunctuationMessage = "Remove the space before the punctuation mark.";
inline constexpr std::string_view kSpaceAfterCommaMessage = "Add a space after the comma.";

// The grammar findings of `text`, whose words are `words`, in the order they stand.
std::vector<ProofFinding> find_grammar_issues(std::string_view text, const std::vector<TextRange>& words);

}  // namespace tessaline::proofreading
