/*
 * Parses JSON text one token at a time for a caller that asks for each value, container step, key
 * and colon in text order, so no tree is built. index_ is the one cursor all methods share. peek
 * consumes white space before the next byte, and each value method expects peek to have shown its
 * first byte. open and close keep depth_ and the per-container first_ flags in step, and
 * next_element and next_key use those flags to decide whether a comma is required. A method that
 * hits a fault records a message and a byte index and returns false; fault_place turns the index
 * into a line and column only when asked.
 */
#include "storage/json_text_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "storage/json_text_primitives.h"
#include "storage/utf8.h"

namespace tessaline::storage {
namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }


}  // namespace

// Only the four JSON white-space bytes are skipped. Any other byte, a non-ASCII one included, is
// returned with the cursor left on it.
std::optional<char> JsonTextReader::peek() {
  while (!at_end() && (byte() == ' ' || byte() == '\n' || byte() == '\t' || byte() == '\r')) ++index_;
  if (at_end()) return std::nullopt;
  return bytes_[index_];
}

// The fault sits on the byte just consumed. If byte k (counting from 0) was consumed, fault_index_
// is k+1, and a one-line text reports column k+1.
bool JsonTextReader::fail_here(std::string message) {
  fault_message_ = std::move(message);
  fault_index_ = index_;
  return false;
}

// The fault is stored one past index_, so it names the byte peek showed. The min keeps it at the
// text's length when the cursor is already at the end, so an empty text reports column 0.
bool JsonTextReader::fail_at_next(std::string message) {
  fault_message_ = std::move(message);
  fault_index_ = std::min(index_ + 1, bytes_.size());
  return false;
}

TextPlace JsonTextReader::fault_place() const {
  TextPlace place;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < fault_index_; ++i) {
    if (bytes_[i] == '\n') {
      ++place.line;
      line_start = i + 1;
    }
  }
  place.column = fault_index_ - line_start;
  return place;
}

// Reads until the closing quotation mark, which is consumed. ASCII bytes are copied, escapes are
// decoded, and multi-byte characters are checked and copied whole. If a fault stops the read, out
// keeps the text read so far.
bool JsonTextReader::string(std::string& out) {
  out.clear();
  ++index_;  // the opening quotation mark
  for (;;) {
    if (at_end()) return fail_here("EOF while parsing a string");
    unsigned char c = byte();
    ++index_;
    if (c == '"') break;
    if (c == '\\') {
      if (!escape(out)) return false;
    } else if (c < 0x20) {
      return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (!utf8_sequence(out)) {
      return false;
    }
  }
  return true;
}

// A multi-byte character, whose lead byte was just consumed; a malformed one is placed at the
// first byte that cannot belong to it.
bool JsonTextReader::utf8_sequence(std::string& out) {
  std::size_t breaking = 0;
  std::size_t length = utf8_sequence_at(bytes_, index_ - 1, breaking);
  if (length == 0) {
    // Moving to breaking and consuming that byte makes fail_here point at it; if breaking is the
    // end, the fault is an EOF instead. For a quotation mark, two high bytes and then "(",
    // breaking is 3, so the fault falls on "(" at column 4.
    index_ = breaking;
    if (at_end()) return fail_here("EOF while parsing a string");
    ++index_;
    return fail_here("invalid unicode code point");
  }
  out.append(bytes_.substr(index_ - 1, length));
  index_ += length - 1;
  return true;
}

bool JsonTextReader::escape(std::string& out) {
  if (at_end()) return fail_here("EOF while parsing a string");
  unsigned char c = byte();
  ++index_;
  switch (c) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': return unicode_escape(out);
    default: return fail_here("invalid escape");
  }
}

// With fewer than four bytes left, the cursor jumps to the end, so the EOF is placed after the
// last byte. The six-byte text of a quote, backslash, u, "12" and a quote therefore fails at
// column 6.
bool JsonTextReader::hex_quad(std::uint16_t& out) {
  if (bytes_.size() - index_ < 4) {
    index_ = bytes_.size();
    return fail_here("EOF while parsing a string");
  }
  int value = 0;
  for (int k = 0; k < 4; ++k) {
    int digit = json_hex_value(byte());
    ++index_;
    if (digit < 0) return fail_here("invalid escape");
    value = value * 16 + digit;
  }
  out = static_cast<std::uint16_t>(value);
  return true;
}

bool JsonTextReader::unicode_escape(std::string& out) {
  std::uint16_t unit = 0;
  if (!hex_quad(unit)) return false;
  if (unit >= 0xDC00 && unit <= 0xDFFF) return fail_here("lone leading surrogate in hex escape");
  if (unit < 0xD800 || unit > 0xDBFF) {
    append_code_point(out, unit);
    return true;
  }
  // A leading surrogate must be followed at once by an escaped trailing one.
  for (char expected : {'\\', 'u'}) {
    // Each byte is consumed before it is compared, so the fault falls on the first byte that is
    // not the expected backslash or u.
    if (at_end()) return fail_here("EOF while parsing a string");
    bool matches = bytes_[index_] == expected;
    ++index_;
    if (!matches) return fail_here("unexpected end of hex escape");
  }
  std::uint16_t trailing = 0;
  if (!hex_quad(trailing)) return false;
  if (trailing < 0xDC00 || trailing > 0xDFFF) return fail_here("lone leading surrogate in hex escape");
  // Joins the pair as 0x10000 plus ten bits from each unit. For D83D and DE00 this is 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600.
  append_code_point(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (trailing - 0xDC00u));
  return true;
}

bool JsonTextReader::literal(std::string_view word) {
  ++index_;  // its first letter, already seen
  // Only the letters after the first are compared, and each is consumed before the test. So "trux"
  // fails on x at column 4, and "tru" fails at its end, column 3.
  for (char expected : word.substr(1)) {
    if (at_end()) return fail_here("EOF while parsing a value");
    bool matches = bytes_[index_] == expected;
    ++index_;
    if (!matches) return fail_here("expected ident");
  }
  return true;
}

bool JsonTextReader::digits_after_point() {
  ++index_;  // the point
  if (at_end()) return fail_at_next("EOF while parsing a value");
  if (!is_digit(byte())) return fail_at_next("invalid number");
  while (!at_end() && is_digit(byte())) ++index_;
  return true;
}

bool JsonTextReader::exponent() {
  ++index_;  // e or E
  if (!at_end() && (byte() == '+' || byte() == '-')) ++index_;
  if (at_end()) return fail_here("EOF while parsing a value");
  bool digit = is_digit(byte());
  ++index_;
  if (!digit) return fail_here("invalid number");
  while (!at_end() && is_digit(byte())) ++index_;
  return true;
}

// Checks the grammar byte by byte, then sorts the text. Negative integers other than "-0" are kept
// as written. Other integers go into unsigned_value if they fit in 64 bits. Everything else is
// read as a double.
bool JsonTextReader::number(JsonNumber& out) {
  std::size_t start = index_;
  bool negative = byte() == '-';
  if (negative) ++index_;
  if (at_end()) return fail_here("EOF while parsing a value");
  unsigned char first = byte();
  ++index_;
  if (first == '0') {
    if (!at_end() && is_digit(byte())) return fail_at_next("invalid number");
  } else if (!is_digit(first)) {
    return fail_here("invalid number");
  }
  while (!at_end() && is_digit(byte())) ++index_;
  bool integral = true;
  if (!at_end() && byte() == '.') {
    integral = false;
    if (!digits_after_point()) return false;
  }
  if (!at_end() && (byte() == 'e' || byte() == 'E')) {
    integral = false;
    if (!exponent()) return false;
  }
  std::string_view text = bytes_.substr(start, index_ - start);
  if (integral && negative && text != "-0") {
    // Every negative integer stays an integer, however far below the 64-bit range it lies.
    out.kind = JsonNumber::Kind::negative_integer;
    out.negative_text = text;
    return true;
  }
  if (integral) {
    // Minus zero is zero.
    std::string_view digits = text.substr(negative ? 1 : 0);
    // Above 2^64 - 1 from_chars reports result_out_of_range, so 18446744073709551616 falls through
    // to the floating read.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.unsigned_value);
    if (ec == std::errc()) {
      out.kind = JsonNumber::Kind::unsigned_integer;
      return true;
    }
    // Above the unsigned 64-bit range: read on as a floating-point number.
  }
  out.kind = JsonNumber::Kind::floating;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out.floating_value);
  // number_text_overflows decides between failing and a signed zero. The tests show 1e400 refused
  // at column 5 while 1e-400 is accepted.
  if (ec == std::errc::result_out_of_range) {
    if (number_text_overflows(text)) return fail_here("number out of range");
    out.floating_value = negative ? -0.0 : 0.0;
  }
  return true;
}

bool JsonTextReader::open() {
  // The depth is raised before the bracket is consumed, so the fault names the bracket itself.
  // With a limit of 127, the 128th nested opening bracket fails.
  if (++depth_ > json_nesting_limit) return fail_at_next("recursion limit exceeded");
  ++index_;
  first_.push_back(true);
  return true;
}

void JsonTextReader::close() {
  ++index_;
  first_.pop_back();
  --depth_;
}

// For a container's first element, the next byte only has to differ from "]". Later elements need
// a comma, then a value; a "]" right after the comma is a trailing comma. At the end, the closing
// bracket is left for close.
bool JsonTextReader::next_element(bool& more) {
  std::optional<char> c = peek();
  if (!c) return fail_at_next("EOF while parsing a list");
  more = *c != ']';
  if (!more) return true;
  if (first_.back()) {
    first_.back() = false;
    return true;
  }
  if (*c != ',') return fail_at_next("expected `,` or `]`");
  ++index_;
  c = peek();
  if (!c) return fail_at_next("EOF while parsing a value");
  if (*c == ']') return fail_at_next("trailing comma");
  return true;
}

bool JsonTextReader::next_key(std::string& key, bool& more) {
  std::optional<char> c = peek();
  if (!c) return fail_at_next("EOF while parsing an object");
  more = *c != '}';
  if (!more) return true;
  if (first_.back()) {
    first_.back() = false;
  } else if (*c == ',') {
    ++index_;
    c = peek();
    if (!c) return fail_at_next("EOF while parsing a value");
  } else {
    return fail_at_next("expected `,` or `}`");
  }
  if (*c == '"') return string(key);
  if (*c == '}') return fail_at_next("trailing comma");
  return fail_at_next("key must be a string");
}

bool JsonTextReader::colon() {
  std::optional<char> c = peek();
  if (!c) return fail_at_next("EOF while parsing an object");
  if (*c != ':') return fail_at_next("expected `:`");
  ++index_;
  return true;
}

// For arrays of known length: after the last expected element only "]" may follow. A comma is
// reported as a trailing comma only when "]" comes straight after it; otherwise anything more is
// trailing characters.
bool JsonTextReader::end_fixed_array() {
  std::optional<char> c = peek();
  if (!c) return fail_at_next("EOF while parsing a list");
  if (*c == ']') {
    close();
    return true;
  }
  if (*c == ',') {
    ++index_;
    if (peek() == ']') return fail_at_next("trailing comma");
  }
  return fail_at_next("trailing characters");
}

bool JsonTextReader::end_of_text() {
  if (peek()) return fail_at_next("trailing characters");
  return true;
}

bool JsonTextReader::skip_container(char opening) {
  if (!open()) return false;
  std::string key;
  for (;;) {
    bool more = false;
    if (opening == '[' ? !next_element(more) : !next_key(key, more)) return false;
    if (!more) break;
    if (opening == '{' && !colon()) return false;
    if (!skip_value()) return false;
  }
  close();
  return true;
}

bool JsonTextReader::skip_value() {
  std::optional<char> c = peek();
  if (!c) return fail_at_next("EOF while parsing a value");
  std::string text;
  JsonNumber number_value;
  switch (*c) {
    case '"': return string(text);
    case 'n': return literal("null");
    case 't': return literal("true");
    case 'f': return literal("false");
    case '[':
    case '{': return skip_container(*c);
    default:
      if (*c == '-' || is_digit(static_cast<unsigned char>(*c))) return number(number_value);
      return fail_at_next("expected value");
  }
}

}  // namespace tessaline::storage
