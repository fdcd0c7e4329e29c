#include "proofreading/misspelt_words.h"

#include <algorithm>
#include <optional>
#include <string>

#include "proofreading/address_ranges.h"

namespace tessaline::proofreading {
namespace {

constexpr std::string_view kApostrophes[] = {"'", "’"};

bool is_lower_ascii(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper_ascii(char c) { return c >= 'A' && c <= 'Z'; }

bool has_digit(std::string_view word) { return word.find_first_of("0123456789") != std::string_view::npos; }

// The word less a leading apostrophe, which may open a quotation ('Indeed,' he said).
std::optional<TextRange> without_opening_quote(std::string_view text, const TextRange& word) {
  for (std::string_view quote : kApostrophes) {
    if (word.in(text).starts_with(quote) && word.byte_end - word.byte_begin > quote.size()) {
      return TextRange{word.byte_begin + quote.size(), word.byte_end, word.offset + 1, word.length - 1};
    }
  }
  return std::nullopt;
}

// "etc.", "Capt.": the dictionary holds some words only with the full stop that follows them.
bool known_with_stop(std::string_view text, std::size_t byte_end, const std::string& word,
                     const SpellDictionary& dictionary) {
  return byte_end < text.size() && text[byte_end] == '.' && dictionary.knows(word + ".");
}

// "wi-fi" for the dictionary's "Wi-Fi": each piece with its first letter a capital.
std::string with_capitalised_pieces(std::string word) {
  for (std::size_t at = 0; at < word.size(); ++at) {
    if ((at == 0 || word[at - 1] == '-') && is_lower_ascii(word[at])) word[at] = static_cast<char>(word[at] - 'a' + 'A');
  }
  return word;
}

bool whole_known(std::string_view text, const TextRange& whole, bool hyphens_only, const SpellDictionary& dictionary) {
  std::string written(whole.in(text));
  if (dictionary.knows(written) || known_with_stop(text, whole.byte_end, written, dictionary)) return true;
  if (!hyphens_only) return false;
  // The same compound written closed ("zig-zag", "to-day") or as the dictionary capitalises it.
  std::string closed;
  std::copy_if(written.begin(), written.end(), std::back_inserter(closed), [](char c) { return c != '-'; });
  if (dictionary.knows(closed)) return true;
  return std::none_of(written.begin(), written.end(), is_upper_ascii) && dictionary.knows(with_capitalised_pieces(written));
}

// For each word, whether it belongs to words joined by single hyphens or full stops with nothing
// else between ("pell-mell", "Ph.D") that the dictionary knows as a whole. The pieces of a whole
// it does not know are checked one by one.
std::vector<bool> known_as_whole(std::string_view text, const std::vector<TextRange>& words,
                                 const SpellDictionary& dictionary) {
  std::vector<bool> known(words.size(), false);
  for (std::size_t first = 0; first < words.size();) {
    std::size_t last = first;
    bool hyphens_only = true;
    for (; last + 1 < words.size(); ++last) {
      std::string_view gap = text.substr(words[last].byte_end, words[last + 1].byte_begin - words[last].byte_end);
      if (gap != "-" && gap != ".") break;
      hyphens_only = hyphens_only && gap == "-";
    }
    if (last > first && whole_known(text, span(words[first], words[last]), hyphens_only, dictionary)) {
      std::fill(known.begin() + static_cast<std::ptrdiff_t>(first), known.begin() + static_cast<std::ptrdiff_t>(last) + 1, true);
    }
    first = last + 1;
  }
  return known;
}

// "’Tis" and "’Twas" open sentences; the dictionary holds "’tis" and "’twas".
bool known_with_lowered_capital(std::string_view word, const SpellDictionary& dictionary) {
  for (std::string_view apostrophe : kApostrophes) {
    if (word.size() > apostrophe.size() && word.starts_with(apostrophe) && is_upper_ascii(word[apostrophe.size()])) {
      std::string lowered(word);
      lowered[apostrophe.size()] = static_cast<char>(lowered[apostrophe.size()] - 'A' + 'a');
      return dictionary.knows(lowered);
    }
  }
  return false;
}

// "now’s", "savage’s", "there’ll", "can’st", "Is’t": a word the dictionary knows, with a
// possessive or contraction after it.
bool known_before_ending(std::string_view word, const SpellDictionary& dictionary) {
  for (std::string_view apostrophe : kApostrophes) {
    for (std::string_view ending : {"s", "ll", "d", "re", "ve", "st", "lt", "t"}) {
      std::size_t suffix = apostrophe.size() + ending.size();
      if (word.size() <= suffix || !word.ends_with(ending)) continue;
      std::string_view stem = word.substr(0, word.size() - suffix);
      if (word.substr(stem.size()).starts_with(apostrophe)) return dictionary.knows(stem);
    }
  }
  return false;
}

// "d’ye", "t’other", "a’top": a word the dictionary knows, with an elided word or prefix before it.
bool known_after_elision(std::string_view word, const SpellDictionary& dictionary) {
  for (std::string_view apostrophe : kApostrophes) {
    for (std::string_view elided : {"d", "D", "t", "T", "a", "A"}) {
      std::size_t prefix = elided.size() + apostrophe.size();
      if (word.size() > prefix && word.starts_with(elided) && word.substr(elided.size()).starts_with(apostrophe)) {
        return dictionary.knows(word.substr(prefix));
      }
    }
  }
  return false;
}

bool known_form(std::string_view word, const SpellDictionary& dictionary) {
  return known_with_lowered_capital(word, dictionary) || known_before_ending(word, dictionary) ||
         known_after_elision(word, dictionary);
}

bool in_address(const std::vector<ByteSpan>& addresses, const TextRange& word) {
  return std::any_of(addresses.begin(), addresses.end(),
                     [&](const ByteSpan& address) { return address.holds(word.byte_begin, word.byte_end); });
}

}  // namespace

std::vector<ProofFinding> find_misspelt_words(std::string_view text, const std::vector<TextRange>& words,
                                              const SpellDictionary& dictionary) {
  std::vector<bool> whole = known_as_whole(text, words, dictionary);
  std::vector<ByteSpan> addresses = find_addresses(text);
  std::vector<ProofFinding> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const TextRange& word = words[i];
    std::string written(word.in(text));
    if (whole[i] || has_digit(written) || dictionary.knows(written) || in_address(addresses, word)) continue;
    std::optional<TextRange> quoted = without_opening_quote(text, word);
    if (quoted && dictionary.knows(quoted->in(text))) continue;
    if (known_with_stop(text, word.byte_end, written, dictionary) || known_form(written, dictionary)) continue;
    if (quoted && known_form(quoted->in(text), dictionary)) continue;
    found.push_back({ProofKind::spelling, quoted.value_or(word), {}, {}});
  }
  return found;
}

}  // namespace tessaline::proofreading
