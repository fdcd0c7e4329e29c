#include "storage/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessaline::storage {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the multi-byte sequence starting at `i`, or 0 when it is malformed.
std::size_t sequence_length(const unsigned char* bytes, std::size_t size, std::size_t i) {
  unsigned char lead = bytes[i];
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > size) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!is_continuation(bytes[i + k])) return 0;
  }
  unsigned char second = bytes[i + 1];
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second > 0x9F) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second > 0x8F) return 0;  // above U+10FFFF
  return length;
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
    std::size_t length = sequence_length(bytes, size, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace tessaline::storage
