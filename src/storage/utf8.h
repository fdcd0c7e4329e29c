// Strict UTF-8 checking, shared by the book-file reader and the text file reads.
#pragma once

#include <string_view>

namespace tessaline::storage {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

}  // namespace tessaline::storage
