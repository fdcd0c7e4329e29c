// Pieces of JSON text handling shared by the book-file reader and the bridge's reader, which
// follow the same rules.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline::storage {

inline int json_hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline void append_code_point(std::string& out, std::uint32_t cp) {
  auto put = [&out](std::uint32_t byte) { out += static_cast<char>(byte); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

// Whether a decimal text too large or too small for a double overflows (rather than underflows).
inline bool number_text_overflows(std::string_view text) {
  std::size_t e = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view rest = text.substr(e + 1);
    bool negative = !rest.empty() && rest[0] == '-';
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
    for (char c : rest) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  // Decimal magnitude of the mantissa: digits before the point, less leading zeros after it.
  std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  long long magnitude = first < point ? static_cast<long long>(point - first)
                                      : -static_cast<long long>(first - point - 1);
  return magnitude + exponent > 0;
}

}  // namespace tessaline::storage
