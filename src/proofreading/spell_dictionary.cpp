#include "proofreading/spell_dictionary.h"

#include <enchant.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace tessaline::proofreading {
namespace {

// Opening and closing brokers and dictionaries is not safe from several threads at once:
// Hunspell shares tables between its dictionaries that each one counts in and out unguarded.
// Checks on opened dictionaries need no such lock, each thread having its own.
std::mutex& opening_lock() {
  static std::mutex lock;
  return lock;
}

EnchantBroker* new_broker() {
  std::lock_guard<std::mutex> opening(opening_lock());
  EnchantBroker* made = enchant_broker_init();
  // Enchant's own ordering puts aspell first for English; the dictionaries are Hunspell's.
  enchant_broker_set_ordering(made, "en_GB", "hunspell");
  enchant_broker_set_ordering(made, "en_US", "hunspell");
  return made;
}

// Lives as long as the process, like a system's shared checker.
EnchantBroker* broker() {
  static EnchantBroker* shared = new_broker();
  return shared;
}

}  // namespace

bool SpellDictionary::offers(std::string_view language) {
  // Listed once, before any check runs: the broker is used from the spell-check thread after
  // that. enchant_broker_dict_exists would also accept "en-GB"; compare the listed tags instead.
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> listed;
    enchant_broker_list_dicts(
        broker(),
        [](const char* tag, const char*, const char*, const char*, void* data) {
          static_cast<std::vector<std::string>*>(data)->emplace_back(tag);
        },
        &listed);
    return listed;
  }();
  return std::find(tags.begin(), tags.end(), language) != tags.end();
}

std::unique_ptr<SpellDictionary> SpellDictionary::open(const std::string& language) {
  return open_in(broker(), language);
}

std::unique_ptr<SpellDictionary> SpellDictionary::open_in(EnchantBroker* broker, const std::string& language) {
  std::lock_guard<std::mutex> opening(opening_lock());
  EnchantDict* dict = enchant_broker_request_dict(broker, language.c_str());
  if (dict == nullptr) return nullptr;
  return std::unique_ptr<SpellDictionary>(new SpellDictionary(broker, dict));
}

SpellDictionary::~SpellDictionary() {
  std::lock_guard<std::mutex> opening(opening_lock());
  enchant_broker_free_dict(broker_, dict_);
}

ThreadDictionaries::ThreadDictionaries() : broker_(new_broker()) {}

ThreadDictionaries::~ThreadDictionaries() {
  opened_.clear();
  std::lock_guard<std::mutex> opening(opening_lock());
  enchant_broker_free(broker_);
}

const SpellDictionary* ThreadDictionaries::get(const std::string& language) {
  auto found = opened_.find(language);
  if (found == opened_.end()) found = opened_.emplace(language, SpellDictionary::open_in(broker_, language)).first;
  return found->second.get();
}

bool SpellDictionary::is_word_character(char32_t character, WordPlace place) const {
  return enchant_dict_is_word_character(dict_, character, static_cast<size_t>(place)) != 0;
}

bool SpellDictionary::knows(std::string_view word) const {
  return enchant_dict_check(dict_, word.data(), static_cast<ssize_t>(word.size())) == 0;
}

std::vector<std::string> SpellDictionary::suggest(std::string_view word) const {
  size_t count = 0;
  char** list = enchant_dict_suggest(dict_, word.data(), static_cast<ssize_t>(word.size()), &count);
  std::vector<std::string> suggestions(list, list + count);
  if (list != nullptr) enchant_dict_free_string_list(dict_, list);
  return suggestions;
}

}  // namespace tessaline::proofreading
