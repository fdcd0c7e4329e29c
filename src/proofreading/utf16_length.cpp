/*
 * Counts UTF-16 units from UTF-8 bytes without decoding them.
 */
#include "proofreading/utf16_length.h"

namespace tessaline::proofreading {

std::size_t utf16_length(std::string_view utf8) {
  std::size_t units = 0;
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    // Continuation bytes, 0x80 to 0xBF, add nothing.
    if (byte < 0x80 || (byte >= 0xC0 && byte < 0xF0)) {
      units += 1;
    } else if (byte >= 0xF0) {
      units += 2;
    }
  }
  return units;
}

}  // namespace tessaline::proofreading
