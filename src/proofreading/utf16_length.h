// Lengths of UTF-8 texts in UTF-16 code units, the measure the page and the checker share.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessaline::proofreading {

// Counts from the bytes alone, without decoding: a four-byte character is two units.
std::size_t utf16_length(std::string_view utf8);

}  // namespace tessaline::proofreading
