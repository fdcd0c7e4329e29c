#include "lib/byte_array_scan.h"

namespace tessaline {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_space(std::string_view text, std::size_t at) {
  while (at < text.size() && is_space(text[at])) ++at;
  return at;
}

// The position after the string that opens at `at`, or npos.
std::size_t skip_string(std::string_view text, std::size_t at) {
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at + 1;
    }
  }
  return std::string_view::npos;
}

// The position after the value that starts at `at` (its shape only; the full parse of the
// rest checks it), or npos.
std::size_t skip_value(std::string_view text, std::size_t at) {
  int depth = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c == '"') {
      at = skip_string(text, at);
      if (at == std::string_view::npos) return at;
      if (depth == 0) return at;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (depth == 0) return at;  // a scalar ended by its container
      if (--depth == 0) return at + 1;
    }
    if (depth == 0 && (c == ',' || is_space(c))) return at;
    ++at;
  }
  return depth == 0 ? at : std::string_view::npos;
}

// Integers 0 to 255 separated by commas, from the '[' at `at`; the position after ']'.
std::size_t scan_bytes(std::string_view text, std::size_t at, std::vector<std::uint8_t>& bytes) {
  at = skip_space(text, at + 1);
  if (at < text.size() && text[at] == ']') return at + 1;
  while (at < text.size()) {
    unsigned value = 0;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
      value = value * 10 + static_cast<unsigned>(text[at] - '0');
      ++at;
      ++digits;
    }
    // No leading zeros, nothing above 255: the full reader has the texts for those.
    if (digits == 0 || value > 255 || (digits > 1 && text[at - digits] == '0')) return std::string_view::npos;
    bytes.push_back(static_cast<std::uint8_t>(value));
    at = skip_space(text, at);
    if (at >= text.size()) return std::string_view::npos;
    if (text[at] == ']') return at + 1;
    if (text[at] != ',') return std::string_view::npos;
    at = skip_space(text, at + 1);
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<ScannedSource> scan_byte_source(std::string_view text) {
  std::size_t at = skip_space(text, 0);
  if (at >= text.size() || text[at] != '{') return std::nullopt;
  std::optional<ScannedSource> found;
  std::size_t value_start = 0, value_end = 0;
  at = skip_space(text, at + 1);
  while (at < text.size() && text[at] == '"') {
    std::size_t key_end = skip_string(text, at);
    // An escaped key might spell "source" another way: leave it to the full reader.
    if (key_end == std::string_view::npos || text.substr(at, key_end - at).find('\\') != std::string_view::npos) {
      return std::nullopt;
    }
    bool is_source = text.substr(at, key_end - at) == "\"source\"";
    at = skip_space(text, key_end);
    if (at >= text.size() || text[at] != ':') return std::nullopt;
    at = skip_space(text, at + 1);
    if (is_source) {
      if (found || at >= text.size() || text[at] != '[') return std::nullopt;
      found.emplace();
      value_start = at;
      at = scan_bytes(text, at, found->bytes);
      value_end = at;
    } else {
      at = skip_value(text, at);
    }
    if (at == std::string_view::npos) return std::nullopt;
    at = skip_space(text, at);
    if (at < text.size() && text[at] == ',') at = skip_space(text, at + 1);
  }
  if (!found) return std::nullopt;
  found->others_json.reserve(text.size() - (value_end - value_start) + 4);
  found->others_json.append(text.substr(0, value_start)).append("null").append(text.substr(value_end));
  return found;
}

}  // namespace tessaline
