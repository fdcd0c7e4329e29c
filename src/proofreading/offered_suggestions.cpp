#include "proofreading/offered_suggestions.h"

#include <algorithm>

namespace tessaline::proofreading {
namespace {

constexpr std::string_view kCurly = "’";

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// One character on its own, other than the one-letter words.
bool lone_letter(std::string_view part) {
  if (part.empty() || part == "a" || part == "A" || part == "I") return false;
  return std::none_of(part.begin() + 1, part.end(), [](char byte) { return !is_continuation(byte); });
}

bool detaches_a_letter(std::string_view suggestion) {
  if (suggestion.find(' ') == std::string_view::npos) return false;
  for (std::size_t start = 0;;) {
    std::size_t end = suggestion.find(' ', start);
    if (lone_letter(suggestion.substr(start, end - start))) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

std::string with_curly_apostrophes(const std::string& suggestion) {
  std::string written;
  for (char c : suggestion) {
    if (c == '\'') {
      written += kCurly;
    } else {
      written += c;
    }
  }
  return written;
}

}  // namespace

std::vector<std::string> offered_suggestions(std::string_view word, std::vector<std::string> suggestions) {
  bool curly = word.find(kCurly) != std::string_view::npos && word.find('\'') == std::string_view::npos;
  std::vector<std::string> offered;
  for (std::string& suggestion : suggestions) {
    if (detaches_a_letter(suggestion)) continue;
    offered.push_back(curly ? with_curly_apostrophes(suggestion) : std::move(suggestion));
  }
  return offered;
}

}  // namespace tessaline::proofreading
