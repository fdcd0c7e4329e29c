#include "proofreading/address_ranges.h"

namespace tessaline::proofreading {
namespace {

// White space and the ASCII quotes and brackets; curly quotes and other non-ASCII characters
// end a run too, since an address as writers type it is ASCII.
bool ends_run(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || std::string_view(" \t\n\r\f\v\"'()<>[]{}").find(c) != std::string_view::npos;
}

bool looks_like_address(std::string_view run) {
  if (run.find("://") != std::string_view::npos || run.starts_with("www.")) return true;
  std::size_t at = run.find('@');
  return at != std::string_view::npos && at > 0 && run.find('.', at) != std::string_view::npos;
}

}  // namespace

std::vector<ByteSpan> find_addresses(std::string_view text) {
  std::vector<ByteSpan> found;
  for (std::size_t begin = 0; begin < text.size();) {
    if (ends_run(text[begin])) {
      ++begin;
      continue;
    }
    std::size_t end = begin;
    while (end < text.size() && !ends_run(text[end])) ++end;
    std::size_t kept = end;
    while (kept > begin && std::string_view(".,;:!?").find(text[kept - 1]) != std::string_view::npos) --kept;
    if (looks_like_address(text.substr(begin, kept - begin))) found.push_back({begin, kept});
    begin = end;
  }
  return found;
}

}  // namespace tessaline::proofreading
