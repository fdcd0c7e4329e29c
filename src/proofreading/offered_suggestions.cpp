/*
 * Filters the dictionary's suggestions for one flagged word and keeps their order. A suggestion is
 * dropped when it splits off a single character, or when it is the word's own letters broken into
 * nonsense. Nonsense means an empty or unknown piece, a bare ending, or a capitalised word cut
 * apart. When the word uses only the curly apostrophe, straight apostrophes in the suggestions
 * that are kept are rewritten as curly. The only link to the dictionary is the `KnowsWord`
 * callback, which the split test calls once for each piece.
 */
#include "proofreading/offered_suggestions.h"

#include <algorithm>
#include <cctype>

namespace tessaline::proofreading {
namespace {

// A multi-byte UTF-8 sequence, so it is searched for and inserted as a string, never as a single
// char.
constexpr std::string_view kCurly = "’";

// UTF-8 continuation bytes have the form 10xxxxxx, so masking the top two bits and comparing with
// 0x80 tells them from lead bytes.
bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
bool is_upper_ascii(char c) { return c >= 'A' && c <= 'Z'; }
bool is_separator(char c) { return c == ' ' || c == '-'; }

bool one_letter_word(std::string_view part) { return part == "a" || part == "A" || part == "I"; }

// One character on its own, other than the one-letter words.
bool lone_letter(std::string_view part) {
  if (part.empty() || one_letter_word(part)) return false;
  // A single character of any byte length: "s" and the two-byte "é" pass, while "ab" fails at its
  // second byte.
  return std::none_of(part.begin() + 1, part.end(), [](char byte) { return !is_continuation(byte); });
}

// The pieces of a suggestion between its spaces, or also its hyphens.
std::vector<std::string_view> pieces(std::string_view suggestion, bool at_hyphens) {
  std::vector<std::string_view> found;
  std::size_t start = 0;
  // Runs one step past the end so that the final piece is pushed. Adjacent separators give empty
  // pieces ("a  b" gives "a", "", "b"), and so does a separator at either end.
  for (std::size_t at = 0; at <= suggestion.size(); ++at) {
    if (at < suggestion.size() && suggestion[at] != ' ' && !(at_hyphens && suggestion[at] == '-')) continue;
    found.push_back(suggestion.substr(start, at - start));
    start = at + 1;
  }
  return found;
}

bool detaches_a_letter(std::string_view suggestion) {
  // Only spaces count here, so a hyphenated "Ramadan-s" is judged by the split rules instead.
  if (suggestion.find(' ') == std::string_view::npos) return false;
  std::vector<std::string_view> parts = pieces(suggestion, false);
  return std::any_of(parts.begin(), parts.end(), lone_letter);
}

bool same_letters_ignoring_case(std::string_view a, std::string_view b) {
  // Compares byte by byte, so letters outside ASCII only match when their bytes are identical.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The word's own letters with spaces or hyphens put in ("occur ed" for "occured").
bool is_split_of(std::string_view word, std::string_view suggestion) {
  if (std::none_of(suggestion.begin(), suggestion.end(), is_separator)) return false;
  std::string joined;
  // For "WhatsApp" against "Whats-app", the joined "Whatsapp" differs only in case, so it counts
  // as a split.
  std::copy_if(suggestion.begin(), suggestion.end(), std::back_inserter(joined), [](char c) { return !is_separator(c); });
  return same_letters_ignoring_case(word, joined);
}

bool is_ending(std::string_view piece) {
  for (std::string_view ending : {"s", "es", "ed", "d", "ing", "er", "est", "ly"}) {
    if (piece == ending) return true;
  }
  return false;
}

bool nonsense_split(std::string_view word, std::string_view suggestion, const KnowsWord& knows) {
  if (!is_split_of(word, suggestion)) return false;
  std::vector<std::string_view> parts = pieces(suggestion, true);
  // An empty piece from doubled or edge separators is nonsense even before the dictionary is
  // asked.
  if (std::any_of(parts.begin(), parts.end(), [&](std::string_view part) { return part.empty() || !knows(part); })) {
    return true;
  }
  // Catches "occur ed" even though the dictionary knows "ed" as a word.
  if (is_ending(parts.back())) return true;
  bool capital = std::any_of(word.begin(), word.end(), is_upper_ascii);
  return capital && !one_letter_word(parts.front());
}

std::string with_curly_apostrophes(const std::string& suggestion) {
  std::string written;
  for (char c : suggestion) {
    if (c == '\'') {
      written += kCurly;
    } else {
      written += c;
    }
  }
  return written;
}

}  // namespace

std::vector<std::string> offered_suggestions(std::string_view word, std::vector<std::string> suggestions,
                                             const KnowsWord& knows) {
  // A word holding both kinds of apostrophe, or only straight ones, gets its suggestions
  // unchanged.
  bool curly = word.find(kCurly) != std::string_view::npos && word.find('\'') == std::string_view::npos;
  std::vector<std::string> offered;
  for (std::string& suggestion : suggestions) {
    if (detaches_a_letter(suggestion) || nonsense_split(word, suggestion, knows)) continue;
    // Moving is safe here because `suggestions` is taken by value and each element is read only
    // once.
    offered.push_back(curly ? with_curly_apostrophes(suggestion) : std::move(suggestion));
  }
  return offered;
}

}  // namespace tessaline::proofreading
