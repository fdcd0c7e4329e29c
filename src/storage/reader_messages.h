// The fault messages both book readers give, worded alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline::storage {

std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
// "unknown variant `x`, expected `a` or `b`".
std::string unknown_variant(std::string_view text, const char* const (&names)[2]);

}  // namespace tessaline::storage
