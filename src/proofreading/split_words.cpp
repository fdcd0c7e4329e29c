/*
 * Splits valid UTF-8 text into word ranges by decoding one character at a time. Characters allowed
 * in a word's middle are gathered into a run. At each other character the run's ends are trimmed
 * by the start and end rules before the word is recorded. Every range keeps both its byte bounds
 * and its UTF-16 offset and length, which are counted up as characters are decoded.
 */
#include "proofreading/split_words.h"

#include <optional>

namespace tessaline::proofreading {
namespace {

struct Character {
  char32_t code;
  TextRange range;
};

// Decodes one character of valid UTF-8 at `range.byte_end`, continuing from `previous`.
Character next_character(std::string_view text, const TextRange& previous) {
  auto lead = static_cast<unsigned char>(text[previous.byte_end]);
  // The character's size is read from its lead byte alone, which relies on the text being valid
  // UTF-8.
  std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t code = bytes == 1 ? lead : bytes == 2 ? lead & 0x1F : bytes == 3 ? lead & 0x0F : lead & 0x07;
  for (std::size_t i = 1; i < bytes; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[previous.byte_end + i]) & 0x3F);
  }
  std::size_t offset = previous.offset + previous.length;
  // A four-byte character lies above U+FFFF and so counts two UTF-16 units. An emoji at offset 0
  // therefore has length 2, and the next character starts at offset 2.
  return {code, {previous.byte_end, previous.byte_end + bytes, offset, bytes == 4 ? 2u : 1u}};
}

// Drops the characters at either end of a run that may not begin or end a word.
std::optional<TextRange> trim_run(const std::vector<Character>& run, const WordCharacterTest& is_word_character) {
  std::size_t first = 0;
  std::size_t last = run.size();
  while (first < last && !is_word_character(run[first].code, WordPlace::start)) ++first;
  while (last > first && !is_word_character(run[last - 1].code, WordPlace::end)) --last;
  // An empty run, or one whose every character was trimmed, yields no word.
  if (first == last) return std::nullopt;
  return span(run[first].range, run[last - 1].range);
}

}  // namespace

std::vector<TextRange> split_words(std::string_view text, const WordCharacterTest& is_word_character) {
  std::vector<TextRange> words;
  std::vector<Character> run;
  auto end_run = [&] {
    if (auto word = trim_run(run, is_word_character)) words.push_back(*word);
    run.clear();
  };
  // The range starts zeroed, so the first decode begins at byte 0 and UTF-16 offset 0.
  TextRange at;
  while (at.byte_end < text.size()) {
    Character character = next_character(text, at);
    at = character.range;
    if (is_word_character(character.code, WordPlace::middle)) {
      run.push_back(character);
    } else {
      end_run();
    }
  }
  // Closes the run that the text ends in, if any.
  end_run();
  return words;
}

}  // namespace tessaline::proofreading
