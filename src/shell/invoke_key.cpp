/*
 * Makes and compares the per-run invoke key. make_invoke_key fills 32 bytes from getrandom and
 * writes them as 64 lowercase hex digits, high nibble first; invoke_key_matches compares a given
 * key with the expected one.
 */
#include "shell/invoke_key.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "shell/fault.h"

namespace tessaline::shell {

std::string make_invoke_key() {
  std::array<unsigned char, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may return fewer bytes than asked, so the loop resumes at filled. An interrupted
    // call is retried, and any other error ends the process through fault().
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      fault(std::string("failed to read the random source: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string key;
  key.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    key += digits[byte >> 4];
    key += digits[byte & 0xf];
  }
  return key;
}

// After the length check, each byte pair is XORed into one accumulator, so the loop runs over the
// whole key wherever the first difference lies. The result is true only when no bit differed.
bool invoke_key_matches(std::string_view expected, std::string_view given) {
  if (expected.size() != given.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
  }
  return difference == 0;
}

}  // namespace tessaline::shell
