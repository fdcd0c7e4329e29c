// The whole check of one text: spelling from the dictionary, then our grammar rules.
#pragma once

#include <string>
#include <string_view>

#include "proofreading/spell_dictionary.h"

namespace tessaline::proofreading {

// The reply's JSON text for a valid UTF-8 text.
std::string check_text(std::string_view text, const SpellDictionary& dictionary);

}  // namespace tessaline::proofreading
