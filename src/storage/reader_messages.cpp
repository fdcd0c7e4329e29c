/*
 * Builds the fault texts both book readers return: each is a fixed phrase with the key, the
 * value's description, a length or the unknown text put in after a colon or between backticks, and
 * nothing here checks what it is given.
 */
#include "storage/reader_messages.h"

namespace tessaline::storage {

std::string missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }

std::string duplicate_field(std::string_view key) { return "duplicate field `" + std::string(key) + "`"; }

std::string invalid_type(std::string_view found, std::string_view expected) {
  return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
  return "invalid value: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
  return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

// The two names appear in array order, so the message follows whatever order the caller's name
// table has.
std::string unknown_variant(std::string_view text, const char* const (&names)[2]) {
  return "unknown variant `" + std::string(text) + "`, expected `" + names[0] + "` or `" + names[1] + "`";
}

}  // namespace tessaline::storage
