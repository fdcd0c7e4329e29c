#include "storage/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessaline::storage {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range a byte of a multi-byte sequence must lie in: the second byte after E0, ED, F0
// and F4 is narrower, which rules out overlong forms, surrogates and code points above U+10FFFF.
bool fits(unsigned char lead, std::size_t k, unsigned char byte) {
  if (k == 1 && lead == 0xE0) return byte >= 0xA0 && byte <= 0xBF;
  if (k == 1 && lead == 0xED) return byte >= 0x80 && byte <= 0x9F;
  if (k == 1 && lead == 0xF0) return byte >= 0x90 && byte <= 0xBF;
  if (k == 1 && lead == 0xF4) return byte >= 0x80 && byte <= 0x8F;
  return is_continuation(byte);
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // Prose is mostly ASCII: step over it eight bytes at a time, then byte by byte.
    std::uint64_t block = 0;
    while (i + sizeof block <= size) {
      std::memcpy(&block, bytes + i, sizeof block);
      if ((block & 0x8080808080808080ULL) != 0) break;
      i += sizeof block;
    }
    while (i < size && bytes[i] < 0x80) ++i;
    if (i == size) break;
    std::size_t breaking = 0;
    std::size_t length = utf8_sequence_at(text, i, breaking);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::size_t utf8_sequence_at(std::string_view bytes, std::size_t at, std::size_t& breaking) {
  auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0) {
    breaking = at;
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k == bytes.size() || !fits(lead, k, static_cast<unsigned char>(bytes[at + k]))) {
      breaking = at + k;
      return 0;
    }
  }
  return length;
}

}  // namespace tessaline::storage
