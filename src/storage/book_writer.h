// The two text forms of a `Book`: compact for replies, pretty for the book file.
#pragma once

#include <string>

#include "storage/book.h"

namespace tessaline::storage {

// Compact JSON: no white space between tokens. Chapter contents are written in full.
std::string book_to_json(const Book& book);

// Pretty JSON with a two-space indent, line feeds, and no line feed after the closing brace.
std::string write_book_file(const Book& book);

}  // namespace tessaline::storage
