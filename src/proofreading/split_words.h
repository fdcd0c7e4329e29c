// Cuts a text into the words the dictionary is asked about (the checker has no tokenizer).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "proofreading/text_range.h"

namespace tessaline::proofreading {

// The values are the positions Enchant numbers 0, 1 and 2.
enum class WordPlace { start = 0, middle = 1, end = 2 };

// Whether a character may stand at that place in a word (the dictionary's own rules).
using WordCharacterTest = std::function<bool(char32_t, WordPlace)>;

// The words of a valid UTF-8 text in order: maximal runs of characters allowed inside a word,
// less the leading and trailing characters that may not begin or end one.
std::vector<TextRange> split_words(std::string_view text, const WordCharacterTest& is_word_character);

}  // namespace tessaline::proofreading
