#include "shell/ascii_reply.h"

#include <cstdint>
#include <cstring>

#include "storage/json_emitter.h"
#include "storage/utf8.h"

namespace tessaline::shell {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::size_t ascii_run_end(std::string_view text, std::size_t at) {
  // Prose is mostly ASCII: eight bytes at a time, then byte by byte.
  std::uint64_t block = 0;
  while (at + sizeof block <= text.size()) {
    std::memcpy(&block, text.data() + at, sizeof block);
    // If any of the eight bytes has its high bit set, the block holds a non-ASCII byte, and the
    // byte loop below finds where.
    if ((block & 0x8080808080808080ULL) != 0) break;
    at += sizeof block;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

void append_escape(std::string& out, char32_t code_point) {
  if (code_point < 0x10000) return storage::append_unit_escape(out, code_point);
  code_point -= 0x10000;
  storage::append_unit_escape(out, 0xD800 + (code_point >> 10));
  storage::append_unit_escape(out, 0xDC00 + (code_point & 0x3FF));
}

char32_t decode(std::string_view sequence) {
  auto lead = static_cast<unsigned char>(sequence[0]);
  // Expects a well-formed sequence. The lead keeps 0x7F >> length of its bits, for example 0x1F
  // for two bytes: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = U+00E9.
  char32_t code_point = lead & (0x7F >> sequence.size());
  for (std::size_t k = 1; k < sequence.size(); ++k) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  }
  return code_point;
}

}  // namespace

std::string ascii_reply(std::string reply) {
  std::string_view text(reply);
  std::size_t at = ascii_run_end(text, 0);
  // The already-ASCII reply is handed back as it is.
  if (at == text.size()) return reply;
  std::string out;
  // A sixteenth more leaves room for escapes, which are longer than the sequences they replace.
  out.reserve(text.size() + text.size() / 16);
  out.append(text.substr(0, at));
  while (at < text.size()) {
    std::size_t breaking = 0;
    std::size_t length = storage::utf8_sequence_at(text, at, breaking);
    if (length == 0) {
      // One replacement for the longest start of a sequence that could have been well-formed.
      append_escape(out, kReplacement);
      // Moving at least one byte forward keeps the loop going even when no break point past `at`
      // is reported.
      at = breaking > at ? breaking : at + 1;
    } else {
      append_escape(out, decode(text.substr(at, length)));
      at += length;
    }
    std::size_t end = ascii_run_end(text, at);
    out.append(text.substr(at, end - at));
    at = end;
  }
  return out;
}

std::string answer_reply(std::string json) {
  // A reply of megabytes is framed within its own buffer rather than copied into a new one.
  std::string reply = ascii_reply(std::move(json));
  reply.insert(reply.begin(), '1');
  return reply;
}

std::string json_string(std::string_view text) {
  std::string written;
  written.reserve(text.size() + 2);
  storage::append_json_string(written, text);
  // The two reserved bytes are for the quotation marks; ascii_reply then escapes whatever is left
  // outside ASCII.
  return ascii_reply(std::move(written));
}

// The JSON string goes after '0', so quotes and non-ASCII in the error text arrive escaped.
std::string error_reply(std::string_view text) { return "0" + json_string(text); }

}  // namespace tessaline::shell
