// The dictionary's suggestions for a flagged word, made fit to offer the writer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::proofreading {

// Whether the dictionary knows a word as written.
using KnowsWord = std::function<bool(std::string_view)>;

// In the dictionary's order, less the suggestions that detach a single letter ("Ramadan s") and
// the splits of the word's own letters into nonsense: a piece the dictionary does not know
// ("Oka for", "occur-ed"), an ending cut from its stem ("occur ed"), or a name or a word with a
// capital cut apart ("Whit by", "Whats App"); "a lot" and "I have" stay. Written with the
// writer's curly apostrophe where the word has one, since the dictionary answers with straight ones.
std::vector<std::string> offered_suggestions(std::string_view word, std::vector<std::string> suggestions,
                                             const KnowsWord& knows);

}  // namespace tessaline::proofreading
