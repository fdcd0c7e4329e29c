// Web and e-mail addresses in a text: each is one token, which the spelling check leaves alone.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessaline::proofreading {

struct ByteSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool holds(std::size_t first, std::size_t last) const { return begin <= first && last <= end; }
};

// The addresses of a text, in order: a run of characters up to white space, quotes or brackets
// that holds "://", starts with "www." or holds an "@" with a "." after it, less the punctuation
// that ends a sentence or clause after it.
std::vector<ByteSpan> find_addresses(std::string_view text);

}  // namespace tessaline::proofreading
