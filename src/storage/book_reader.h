// Reading a `Book` from the command argument or from the book file's bytes.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "lib/outcome.h"
#include "storage/book.h"

namespace tessaline::storage {

// The `book` member of a command's arguments; the message of the first fault, without a place.
// `written` holds the bridge reader's texts of the integers below -2^63 in `value`.
Outcome<Book> book_from_arg(const nlohmann::json& value, const nlohmann::json& written = nullptr);

// Strict JSON in UTF-8; the first fault's message ends with " at line {} column {}".
Outcome<Book> book_from_text(std::string_view bytes);

}  // namespace tessaline::storage
