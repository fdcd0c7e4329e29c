// Strict UTF-8 checking, shared by the book-file reader and the text file reads.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessaline::storage {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The multi-byte sequence whose lead byte stands at `at`: its length when it is well-formed,
// else 0 with `breaking` set to the first byte that cannot belong to it (the end of `bytes`
// when the sequence is cut off).
std::size_t utf8_sequence_at(std::string_view bytes, std::size_t at, std::size_t& breaking);

}  // namespace tessaline::storage
