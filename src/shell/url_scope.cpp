/*
 * Matches a URL against glob patterns in which '*' is the only wildcard. Each pattern is tried in
 * turn, and the search stops at the first match.
 */
#include "shell/url_scope.h"

namespace tessaline::shell {
namespace {

bool glob_matches(std::string_view pattern, std::string_view text) {
  // On a mismatch the last star absorbs one more character and matching resumes after it. Only the
  // most recent star is retried.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool url_in_scope(std::string_view url, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    if (glob_matches(pattern, url)) return true;
  }
  return false;
}

}  // namespace tessaline::shell
