/*
 * Decodes UTF-8 one code point at a time and reports blank only when every code point is in the
 * White_Space set, so the empty text counts as blank.
 */
#include "coach/unicode_blank.h"

#include <cstddef>

namespace tessaline::coach {
namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the code point that starts at `at` and moves `at` past it.
char32_t next_code_point(std::string_view utf8, std::size_t& at) {
  auto lead = static_cast<unsigned char>(utf8[at++]);
  // The lead byte sets how many continuation bytes follow. For U+3000, sent as E3 80 80, the lead
  // keeps E3 & (0x3F >> 2) = 0x3, then two shifts by 6 give 0xC0 and then 0x3000.
  int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = continuation == 0 ? lead : lead & (0x3F >> continuation);
  for (; continuation > 0 && at < utf8.size(); --continuation) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  return c;
}

}  // namespace

bool is_blank(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    if (!is_white_space(next_code_point(utf8, at))) return false;
  }
  return true;
}

}  // namespace tessaline::coach
