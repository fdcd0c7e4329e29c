// The dictionary's suggestions for a flagged word, made fit to offer the writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::proofreading {

// In the dictionary's order, less the splits that detach a single letter ("Ramadan s"); written
// with the writer's curly apostrophe where the word has one, since the dictionary answers with
// straight ones.
std::vector<std::string> offered_suggestions(std::string_view word, std::vector<std::string> suggestions);

}  // namespace tessaline::proofreading
