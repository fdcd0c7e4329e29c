// The parts of one text's check: what it flags, and the suggestions for the words it flags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "proofreading/proof_finding.h"
#include "proofreading/spell_dictionary.h"

namespace tessaline::proofreading {

// Spelling from the dictionary, then our grammar rules, for a valid UTF-8 text: in the order
// they stand, the spelling first at one place. Quick: no suggestion is asked for.
std::vector<ProofFinding> find_proof_findings(std::string_view text, const SpellDictionary& dictionary);

// The flagged words the reply will carry suggestions for, each once, in order of first use.
std::vector<std::string> words_to_suggest(std::string_view text, const std::vector<ProofFinding>& findings);

// The slow part: the dictionary's suggestions for one flagged word, as the writer is offered them.
std::vector<std::string> suggestions_for(std::string_view word, const SpellDictionary& dictionary);

}  // namespace tessaline::proofreading
