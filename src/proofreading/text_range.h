// A stretch of a UTF-8 text, known both by its bytes and by its UTF-16 units.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessaline::proofreading {

struct TextRange {
  std::size_t byte_begin = 0;
  std::size_t byte_end = 0;
  std::size_t offset = 0;  // UTF-16 units from the start of the text
  std::size_t length = 0;  // UTF-16 units

  std::string_view in(std::string_view text) const { return text.substr(byte_begin, byte_end - byte_begin); }
};

// The range from the start of `first` to the end of `last`.
inline TextRange span(const TextRange& first, const TextRange& last) {
  return {first.byte_begin, last.byte_end, first.offset, last.offset + last.length - first.offset};
}

}  // namespace tessaline::proofreading
