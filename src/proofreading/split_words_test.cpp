/*
 * Checks split_words with a small English character rule, comparing each word's text, UTF-16
 * offset and length.
 */
#include "proofreading/split_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline::proofreading {
namespace {

// Letters and digits anywhere, an apostrophe inside or at the start, as the English dictionaries say.
bool english_word_character(char32_t c, WordPlace place) {
  // An apostrophe may start or sit inside a word but not end it, so "dogs'" loses its apostrophe
  // while "don’t" keeps its own.
  if (c == U'\'' || c == U'’') return place != WordPlace::end;
  // é and 𝔸 are admitted so that two-byte and four-byte letters are both covered.
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'é' ||
         c == U'𝔸';
}

struct Word {
  std::string text;
  std::size_t offset;
  std::size_t length;
  bool operator==(const Word&) const = default;
};

std::vector<Word> words_of(const std::string& text) {
  std::vector<Word> words;
  for (const TextRange& range : split_words(text, english_word_character)) {
    words.push_back({std::string(range.in(text)), range.offset, range.length});
  }
  return words;
}

TEST(SplitWords, CountsUtf16UnitsAndTrimsApostrophesThatEndWords) {
  struct Case {
    std::string text;
    std::vector<Word> words;
  };
  // In "😀café 𝔸b" the emoji is no word character yet takes two units, so "café" starts at 2. 𝔸
  // also takes two units, which makes "𝔸b" length 3 at offset 7. The hyphen breaks "well-known"
  // into two words.
  for (const Case& c : std::vector<Case>{
           {"", {}},
           {"  ,. ", {}},
           {"don’t stop", {{"don’t", 0, 5}, {"stop", 6, 4}}},
           {"the dogs' bowls", {{"the", 0, 3}, {"dogs", 4, 4}, {"bowls", 10, 5}}},
           {"😀café 𝔸b", {{"café", 2, 4}, {"𝔸b", 7, 3}}},
           {"well-known", {{"well", 0, 4}, {"known", 5, 5}}},
       }) {
    EXPECT_EQ(words_of(c.text), c.words) << c.text;
  }
}

}  // namespace
}  // namespace tessaline::proofreading
