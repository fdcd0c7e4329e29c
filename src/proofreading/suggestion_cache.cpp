/*
 * Keeps suggestions under a key joining language and word, all behind one mutex. When the entries
 * pass capacity, the entry stored earliest is dropped.
 */
#include "proofreading/suggestion_cache.h"

namespace tessaline::proofreading {

std::string SuggestionCache::key(std::string_view language, std::string_view word) {
  std::string joined(language);
  joined += '\0';  // a language tag never holds a NUL, so no two pairs share a key
  joined += word;
  return joined;
}

std::optional<std::vector<std::string>> SuggestionCache::find(std::string_view language,
                                                                std::string_view word) const {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(key(language, word));
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void SuggestionCache::store(std::string_view language, std::string_view word, std::vector<std::string> suggestions) {
  std::string stored = key(language, word);
  std::lock_guard lock(mutex_);
  // A key already present keeps its first suggestions and is not queued again, so order_ holds
  // each key once and matches entries_.
  if (!entries_.emplace(stored, std::move(suggestions)).second) return;
  order_.push_back(std::move(stored));
  // Each store adds at most one key, so one eviction is enough. With capacity 0, every new entry
  // is dropped at once.
  if (order_.size() > capacity_) {
    entries_.erase(order_.front());
    order_.pop_front();
  }
}

}  // namespace tessaline::proofreading
