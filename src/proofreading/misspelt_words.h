// The words of a text that the dictionary knows in no form the writer may mean.
#pragma once

#include <string_view>
#include <vector>

#include "proofreading/proof_finding.h"
#include "proofreading/spell_dictionary.h"

namespace tessaline::proofreading {

// The spelling findings among `words`, the words of a valid UTF-8 text, in order. A word passes
// when the dictionary knows it, or the hyphenated or dotted whole it belongs to ("sci-fi",
// "Ph.D.", "zig-zag" written closed), or it with its full stop ("etc."), or it less an opening
// quote, or with a capital after its apostrophe lowered ("’Tis"), or less a possessive,
// contraction or elision ("savage’s", "there’ll", "can’st", "d’ye"); and when it holds a digit ("1990s", "5G") or stands in a web or e-mail address.
std::vector<ProofFinding> find_misspelt_words(std::string_view text, const std::vector<TextRange>& words,
                                              const SpellDictionary& dictionary);

}  // namespace tessaline::proofreading
