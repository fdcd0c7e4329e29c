#include "proofreading/grammar_rules.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tessaline::proofreading {
namespace {

std::string lower_ascii(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool only_spaces(std::string_view gap) { return !gap.empty() && gap.find_first_not_of(' ') == std::string_view::npos; }
bool starts_with_any(std::string_view word, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return word.starts_with(p); });
}

ProofFinding grammar(TextRange range, std::string_view message, std::string correction) {
  return {ProofKind::grammar, range, std::string(message), {std::move(correction)}};
}

// "the the". Only words that never stand twice in good English: "had had", "that that", "is is"
// ("what it is is"), "ha ha", "my my" and a dialect's "dat dat" are all written on purpose.
void repeated_word(std::string_view first, std::string_view gap, std::string_view second, const TextRange& a,
                   const TextRange& b, std::vector<ProofFinding>& out) {
  static constexpr std::string_view kNeverTwice[] = {"the", "a", "an", "of", "and", "your", "our", "their"};
  std::string word = lower_ascii(first);
  if (!only_spaces(gap) || word != lower_ascii(second)) return;
  if (std::find(std::begin(kNeverTwice), std::end(kNeverTwice), word) == std::end(kNeverTwice)) return;
  out.push_back(grammar(span(a, b), kRepeatedWordMessage, std::string(first)));
}

// Whether the word at `begin` opens a sentence or a line: only quotes, brackets and spaces
// stand between it and the start of the text, a line break or a full stop, "!" or "?".
bool opens_sentence(std::string_view text, std::size_t begin) {
  for (std::size_t at = begin; at > 0;) {
    std::string_view before = text.substr(0, at);
    if (before.ends_with("“") || before.ends_with("‘")) {
      at -= std::string_view("“").size();
      continue;
    }
    char c = before.back();
    if (c == '\n') return true;
    if (std::string_view(" \t\"'([").find(c) == std::string_view::npos) return std::string_view(".!?").find(c) != std::string_view::npos;
    --at;
  }
  return true;
}

// "a apple". Only the vowels whose sound is plain from the spelling: "a one", "a European",
// "a Ouija" and "a unit" are right, and "u" or "h" cannot be told apart without a pronouncing
// dictionary. A capital "A" inside a sentence is a letter or a label ("Plan A is", "an A in
// maths"), and a word in capitals may be read letter by letter, so both stay unflagged; so does
// an "a" before a word that never follows the article, where it is a letter too ("option a is").
void article_before_vowel(std::string_view text, std::string_view first, std::string_view gap,
                          std::string_view second, const TextRange& a, std::vector<ProofFinding>& out) {
  if ((first != "a" && first != "A") || !only_spaces(gap) || second.size() < 2) return;
  if (first == "A" && !opens_sentence(text, a.byte_begin)) return;
  if (std::isupper(static_cast<unsigned char>(second[0])) && std::isupper(static_cast<unsigned char>(second[1]))) return;
  std::string next = lower_ascii(second);
  if (std::string_view("aeio").find(next.front()) == std::string_view::npos) return;
  if (starts_with_any(next, {"one", "once", "eu", "ewe", "oui"})) return;
  static constexpr std::string_view kNeverAfterArticle[] = {"and", "are", "as",  "at", "if", "in",  "into",
                                                            "is",  "it",  "its", "of", "on", "onto", "or"};
  if (std::find(std::begin(kNeverAfterArticle), std::end(kNeverAfterArticle), next) != std::end(kNeverAfterArticle)) return;
  out.push_back(grammar(a, kArticleMessage, first == "a" ? "an" : "An"));
}

// The place after a closing quotation mark at `at`, or `at` when none stands there.
std::size_t after_closing_quote(std::string_view text, std::size_t at) {
  for (std::string_view quote : {"”", "’", "\"", "'"}) {
    if (text.substr(at).starts_with(quote)) return at + quote.size();
  }
  return at;
}

// "word ,", "mess ,” he": the spaces before a comma, semicolon or colon that ends its clause,
// with or without a closing quotation mark after it. A mark with anything else after it may be
// a smiley (":)") or a symbol, so it stays unflagged.
void space_before_punctuation(std::string_view text, const TextRange& word, std::vector<ProofFinding>& out) {
  std::size_t spaces_end = text.find_first_not_of(' ', word.byte_end);
  if (spaces_end == word.byte_end || spaces_end == std::string_view::npos) return;
  if (std::string_view(",;:").find(text[spaces_end]) == std::string_view::npos) return;
  std::size_t after = after_closing_quote(text, spaces_end + 1);
  if (after < text.size() && std::string_view(" \t\n\r").find(text[after]) == std::string_view::npos) return;
  std::size_t spaces = spaces_end - word.byte_end;
  TextRange range{word.byte_end, spaces_end, word.offset + word.length, spaces};
  out.push_back(grammar(range, kSpaceBeforePunctuationMessage, ""));
}

// "word,word" and "said,“We"; "1,000" is a number. A straight quote after the comma may close
// a quotation as well as open one, so only the curly opening ones count.
void space_after_comma(std::string_view gap, std::string_view first, std::string_view second, const TextRange& a,
                       std::vector<ProofFinding>& out) {
  bool before_opening_quote = gap == ",“" || gap == ",‘";
  if (!before_opening_quote && (gap != "," || is_digit(first.back()) || is_digit(second.front()))) return;
  TextRange comma{a.byte_end, a.byte_end + 1, a.offset + a.length, 1};
  out.push_back(grammar(comma, kSpaceAfterCommaMessage, ", "));
}

}  // namespace

std::vector<ProofFinding> find_grammar_issues(std::string_view text, const std::vector<TextRange>& words) {
  std::vector<ProofFinding> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const TextRange& a = words[i];
    space_before_punctuation(text, a, found);
    if (i + 1 == words.size()) break;
    const TextRange& b = words[i + 1];
    std::string_view gap = text.substr(a.byte_end, b.byte_begin - a.byte_end);
    repeated_word(a.in(text), gap, b.in(text), a, b, found);
    article_before_vowel(text, a.in(text), gap, b.in(text), a, found);
    space_after_comma(gap, a.in(text), b.in(text), a, found);
  }
  return found;
}

}  // namespace tessaline::proofreading
