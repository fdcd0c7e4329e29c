#include "proofreading/proof_check.h"

#include <algorithm>
#include <optional>

#include "proofreading/grammar_rules.h"
#include "proofreading/offered_suggestions.h"
#include "proofreading/proof_reply.h"

namespace tessaline::proofreading {
namespace {

// The word less a leading apostrophe, which may open a quotation ('Indeed,' he said).
std::optional<TextRange> without_opening_quote(std::string_view text, const TextRange& word) {
  for (std::string_view quote : {std::string_view("'"), std::string_view("’")}) {
    if (word.in(text).starts_with(quote) && word.byte_end - word.byte_begin > quote.size()) {
      return TextRange{word.byte_begin + quote.size(), word.byte_end, word.offset + 1, word.length - 1};
    }
  }
  return std::nullopt;
}

std::vector<ProofFinding> misspelt_words(std::string_view text, const std::vector<TextRange>& words,
                                         const SpellDictionary& dictionary) {
  std::vector<ProofFinding> found;
  for (const TextRange& word : words) {
    if (dictionary.knows(word.in(text))) continue;
    std::optional<TextRange> quoted = without_opening_quote(text, word);
    if (quoted && dictionary.knows(quoted->in(text))) continue;
    found.push_back({ProofKind::spelling, quoted.value_or(word), {}, {}});
  }
  return found;
}

}  // namespace

std::vector<ProofFinding> find_proof_findings(std::string_view text, const SpellDictionary& dictionary) {
  std::vector<TextRange> words = split_words(
      text, [&](char32_t c, WordPlace place) { return dictionary.is_word_character(c, place); });
  std::vector<ProofFinding> findings = misspelt_words(text, words, dictionary);
  std::vector<ProofFinding> grammar = find_grammar_issues(text, words);
  findings.insert(findings.end(), grammar.begin(), grammar.end());
  std::stable_sort(findings.begin(), findings.end(),
                   [](const ProofFinding& a, const ProofFinding& b) { return a.range.offset < b.range.offset; });
  return findings;
}

std::vector<std::string> words_to_suggest(std::string_view text, const std::vector<ProofFinding>& findings) {
  std::vector<std::string> words;
  // Each finding becomes one issue, and the reply keeps the first kIssueLimit of them.
  std::size_t kept = std::min(findings.size(), kIssueLimit);
  for (std::size_t i = 0; i < kept; ++i) {
    if (findings[i].kind != ProofKind::spelling) continue;
    std::string word(findings[i].range.in(text));
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
  }
  return words;
}

std::vector<std::string> suggestions_for(std::string_view word, const SpellDictionary& dictionary) {
  return offered_suggestions(word, dictionary.suggest(word));
}

}  // namespace tessaline::proofreading
