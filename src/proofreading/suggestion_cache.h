// The suggestions already worked out, per language and word: a name flagged all through a book
// is worked out once, and a section checked again costs only its lookups.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaline::proofreading {

class SuggestionCache {
 public:
  // Holds at most `capacity` words; the one stored first goes first.
  explicit SuggestionCache(std::size_t capacity) : capacity_(capacity) {}

  // Safe from any thread.
  std::optional<std::vector<std::string>> find(std::string_view language, std::string_view word) const;
  void store(std::string_view language, std::string_view word, std::vector<std::string> suggestions);

 private:
  static std::string key(std::string_view language, std::string_view word);

  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  std::deque<std::string> order_;
};

}  // namespace tessaline::proofreading
