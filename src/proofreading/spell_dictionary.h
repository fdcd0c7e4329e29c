// One language's dictionary of the system spell checker (Enchant with Hunspell).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "proofreading/split_words.h"

typedef struct str_enchant_broker EnchantBroker;
typedef struct str_enchant_dict EnchantDict;

namespace tessaline::proofreading {

class SpellDictionary {
 public:
  // Whether the checker has a dictionary for exactly this language tag ("en_GB", not "en-GB").
  static bool offers(std::string_view language);
  // The dictionary, or nothing when the checker cannot load it. Main thread only.
  static std::unique_ptr<SpellDictionary> open(const std::string& language);
  // The same from a broker of the caller's, which is only ever used by one thread at a time.
  static std::unique_ptr<SpellDictionary> open_in(EnchantBroker* broker, const std::string& language);
  ~SpellDictionary();
  SpellDictionary(const SpellDictionary&) = delete;
  SpellDictionary& operator=(const SpellDictionary&) = delete;

  bool is_word_character(char32_t character, WordPlace place) const;
  bool knows(std::string_view word) const;
  std::vector<std::string> suggest(std::string_view word) const;

 private:
  SpellDictionary(EnchantBroker* broker, EnchantDict* dict) : broker_(broker), dict_(dict) {}
  EnchantBroker* broker_;
  EnchantDict* dict_;
};

// One spell-check thread's dictionaries: its own broker (a broker hands the same dictionary to
// every caller, and a Hunspell dictionary is not safe across threads), each language opened on
// first use and kept open from then on, since opening one costs some fifty milliseconds.
class ThreadDictionaries {
 public:
  ThreadDictionaries();
  ~ThreadDictionaries();
  ThreadDictionaries(const ThreadDictionaries&) = delete;
  ThreadDictionaries& operator=(const ThreadDictionaries&) = delete;

  // The language's dictionary, or null when the checker cannot load it.
  const SpellDictionary* get(const std::string& language);
  // Whether `get` has been asked for the language before, and so answers at once.
  bool tried(const std::string& language) const { return opened_.contains(language); }

 private:
  EnchantBroker* broker_;
  std::map<std::string, std::unique_ptr<SpellDictionary>> opened_;
};

}  // namespace tessaline::proofreading
