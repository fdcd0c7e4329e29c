/*
 * Runs the three stages of one text's check. `find_proof_findings` splits words with the
 * dictionary's word-character rule, collects spelling findings and then grammar findings, and
 * orders them by offset. `words_to_suggest` picks the distinct spelling words among the findings
 * the reply will keep. `suggestions_for` fetches and filters the suggestions for one of those
 * words.
 */
#include "proofreading/proof_check.h"

#include <algorithm>

#include "proofreading/grammar_rules.h"
#include "proofreading/misspelt_words.h"
#include "proofreading/offered_suggestions.h"
#include "proofreading/proof_reply.h"

namespace tessaline::proofreading {

std::vector<ProofFinding> find_proof_findings(std::string_view text, const SpellDictionary& dictionary) {
  std::vector<TextRange> words = split_words(
      text, [&](char32_t c, WordPlace place) { return dictionary.is_word_character(c, place); });
  std::vector<ProofFinding> findings = find_misspelt_words(text, words, dictionary);
  std::vector<ProofFinding> grammar = find_grammar_issues(text, words);
  findings.insert(findings.end(), grammar.begin(), grammar.end());
  // A stable sort keeps a spelling finding ahead of a grammar finding at the same offset, because
  // spelling was inserted first.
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
    // The linear search compares exact bytes, so "Ishmal" and "ishmal" are both kept.
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
  }
  return words;
}

std::vector<std::string> suggestions_for(std::string_view word, const SpellDictionary& dictionary) {
  // The callback borrows `dictionary` by reference and is used only within this call.
  return offered_suggestions(word, dictionary.suggest(word),
                             [&](std::string_view piece) { return dictionary.knows(piece); });
}

}  // namespace tessaline::proofreading
