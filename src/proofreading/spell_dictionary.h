// One language's dictionary of the system spell checker (Enchant with Hunspell).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "proofreading/split_words.h"

typedef struct str_enchant_dict EnchantDict;

namespace tessaline::proofreading {

class SpellDictionary {
 public:
  // Whether the checker has a dictionary for exactly this language tag ("en_GB", not "en-GB").
  static bool offers(std::string_view language);
  // The dictionary, or nothing when the checker cannot load it. Main thread only.
  static std::unique_ptr<SpellDictionary> open(const std::string& language);
  ~SpellDictionary();
  SpellDictionary(const SpellDictionary&) = delete;
  SpellDictionary& operator=(const SpellDictionary&) = delete;

  bool is_word_character(char32_t character, WordPlace place) const;
  bool knows(std::string_view word) const;
  std::vector<std::string> suggest(std::string_view word) const;

 private:
  explicit SpellDictionary(EnchantDict* dict) : dict_(dict) {}
  EnchantDict* dict_;
};

}  // namespace tessaline::proofreading
