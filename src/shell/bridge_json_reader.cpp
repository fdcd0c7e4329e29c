/*
 * A strict JSON reader over a string_view, with the cursor at_ and a stack first_ that holds one
 * flag per open container. Callers can walk the structure step by step (begin_object with
 * next_member, begin_array with next_element and small_integers) or take a whole value through
 * value or skip_value, which recurse through any_value. Each fault goes through fail, which stores
 * the message and the number of bytes consumed and returns false. That false return unwinds every
 * caller, and fault() later turns the stored place into a line and column.
 */
#include "shell/bridge_json_reader.h"

#include <algorithm>
#include <charconv>

#include "storage/json_text_primitives.h"

namespace tessaline::shell {
namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }


}  // namespace

std::optional<char> BridgeJsonReader::peek() {
  while (at_ < text_.size() && is_space(text_[at_])) ++at_;
  if (at_ == text_.size()) return std::nullopt;
  return text_[at_];
}

bool BridgeJsonReader::fail(std::string message, std::size_t consumed) {
  message_ = std::move(message);
  // fail_at_byte at the end of the text would give size + 1; clamping keeps fault()'s loop inside
  // the text.
  consumed_ = std::min(consumed, text_.size());
  return false;
}

std::string BridgeJsonReader::fault() const {
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < consumed_; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return message_ + " at line " + std::to_string(line) + " column " + std::to_string(consumed_ - line_start);
}

bool BridgeJsonReader::open() {
  // first_.size() is the current depth, so with a limit of 127 the 128th nested bracket is refused
  // at its own byte.
  if (static_cast<int>(first_.size()) >= nesting_limit_) return fail_at_byte("recursion limit exceeded");
  // Steps over the bracket that peek showed and marks the new container as having no item yet.
  ++at_;
  first_.push_back(true);
  return true;
}

bool BridgeJsonReader::begin_object() {
  std::optional<char> c = peek();
  if (!c) return fail_at_end("EOF while parsing a value");
  if (*c != '{') return fail_at_byte("expected value");
  return open();
}

bool BridgeJsonReader::begin_array() {
  std::optional<char> c = peek();
  if (!c) return fail_at_end("EOF while parsing a value");
  if (*c != '[') return fail_at_byte("expected value");
  return open();
}

// What stands before a member or an element: the container's end (`more` false), or, but for the
// first, a comma not followed by that end.
bool BridgeJsonReader::next_item(char close, const char* eof_inside, const char* expected, bool& more) {
  std::optional<char> c = peek();
  if (!c) return fail_at_end(eof_inside);
  // The closing bracket is accepted at once for an empty container; after a comma it is refused
  // below as a trailing comma.
  more = *c != close;
  if (!more) {
    ++at_;
    first_.pop_back();
    return true;
  }
  // The first item needs no comma before it.
  if (first_.back()) {
    first_.back() = false;
    return true;
  }
  if (*c != ',') return fail_at_byte(expected);
  ++at_;
  c = peek();
  if (!c) return fail_at_end("EOF while parsing a value");
  // For example "[1,]" fails at the bracket.
  if (*c == close) return fail_at_byte("trailing comma");
  return true;
}

bool BridgeJsonReader::next_member(std::string& key, bool& more) {
  if (!next_item('}', "EOF while parsing an object", "expected `,` or `}`", more)) return false;
  if (!more) return true;
  // An absent byte compares unequal, so at the end of the text this reports a non-string key, with
  // its place clamped to the end.
  if (peek() != '"') return fail_at_byte("key must be a string");
  if (!string(key)) return false;
  std::optional<char> c = peek();
  if (!c) return fail_at_end("EOF while parsing an object");
  if (*c != ':') return fail_at_byte("expected `:`");
  ++at_;
  return true;
}

bool BridgeJsonReader::next_element(bool& more) {
  return next_item(']', "EOF while parsing a list", "expected `,` or `]`", more);
}

// Works on a local cursor and commits at_ only once an element is fully accepted. Any element it
// cannot take, such as "300" or "07" or one after a space, is left untouched for the general walk,
// which then reads it or reports it.
void BridgeJsonReader::small_integers(std::vector<std::uint8_t>* out) {
  const std::size_t size = text_.size();
  for (;;) {
    std::size_t at = at_;
    // Past the first element, each one must come straight after a comma.
    if (!first_.back()) {
      if (at == size || text_[at] != ',') return;
      ++at;
    }
    if (at == size || !is_digit(text_[at])) return;
    unsigned value = static_cast<unsigned>(text_[at++] - '0');
    // At most three digits are read, and none after a leading zero: "0" ends at once, so "07"
    // stops at the 7.
    for (int more = 0; value != 0 && more < 2 && at < size && is_digit(text_[at]); ++more) {
      value = value * 10 + static_cast<unsigned>(text_[at++] - '0');
    }
    // The element must be followed at once by ',' or ']', so "1000" (read as 100 before a 0) and
    // "12 ]" both end the run.
    if (value > 255 || at == size || (text_[at] != ',' && text_[at] != ']')) return;
    if (out) out->push_back(static_cast<std::uint8_t>(value));
    at_ = at;
    first_.back() = false;
  }
}

bool BridgeJsonReader::end_of_text() {
  if (peek()) return fail_at_byte("trailing characters");
  return true;
}

bool BridgeJsonReader::string(std::string& out) {
  out.clear();
  // The caller has seen the opening quotation mark.
  ++at_;  // the opening quotation mark
  for (;;) {
    // Prose is mostly plain bytes: take them in runs.
    std::size_t run = at_;
    while (run < text_.size()) {
      auto c = static_cast<unsigned char>(text_[run]);
      // Stops at every byte that needs its own handling: the closing quote, an escape, a control
      // byte, or the start of a multibyte sequence.
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++run;
    }
    out.append(text_.data() + at_, run - at_);
    at_ = run;
    if (at_ == text_.size()) return fail_at_end("EOF while parsing a string");
    auto c = static_cast<unsigned char>(text_[at_]);
    if (c == '"') {
      ++at_;
      return true;
    }
    if (c < 0x20) return fail_at_byte("control character (\\u0000-\\u001F) found while parsing a string");
    if (c == '\\') {
      ++at_;
      if (!escape(out)) return false;
    } else if (!multibyte(out)) {
      return false;
    }
  }
}

// One UTF-8 sequence, refused at the first byte that cannot belong to a well-formed one.
bool BridgeJsonReader::multibyte(std::string& out) {
  auto lead = static_cast<unsigned char>(text_[at_]);
  // Leads 0x80 to 0xC1 are continuation bytes or overlong two-byte leads, and those above 0xF4
  // would encode past U+10FFFF.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4) return fail_at_byte("invalid unicode code point");
  // Only the second byte's range depends on the lead: ED A0 80, an encoded surrogate, is refused
  // at A0 because after ED the limit is 0x9F.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead == 0xE0) low = 0xA0;           // overlong
  if (lead == 0xED) high = 0x9F;          // surrogate
  if (lead == 0xF0) low = 0x90;           // overlong
  if (lead == 0xF4) high = 0x8F;          // above U+10FFFF
  std::size_t start = at_;
  for (std::size_t k = 1; k < length; ++k) {
    ++at_;
    if (at_ == text_.size()) return fail_at_end("EOF while parsing a string");
    auto c = static_cast<unsigned char>(text_[at_]);
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return fail_at_byte("invalid unicode code point");
  }
  ++at_;
  // A checked sequence is copied as written.
  out.append(text_.data() + start, length);
  return true;
}

bool BridgeJsonReader::escape(std::string& out) {
  if (at_ == text_.size()) return fail_at_end("EOF while parsing a string");
  char c = text_[at_];
  switch (c) {
    case '"': out += '"'; break;
    case '\\': out += '\\'; break;
    case '/': out += '/'; break;
    case 'b': out += '\b'; break;
    case 'f': out += '\f'; break;
    case 'n': out += '\n'; break;
    case 'r': out += '\r'; break;
    case 't': out += '\t'; break;
    case 'u': {
      ++at_;
      std::uint16_t unit = 0;
      if (!hex_unit(unit)) return false;
      // A trailing surrogate cannot come first.
      if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("lone leading surrogate in hex escape", at_);
      // Any unit outside the surrogate range is a code point of its own.
      if (unit < 0xD800 || unit > 0xDBFF) {
        storage::append_code_point(out, unit);
        return true;
      }
      // A leading surrogate must be followed at once by an escaped trailing one.
      for (char expected : {'\\', 'u'}) {
        if (at_ == text_.size()) return fail_at_end("EOF while parsing a string");
        if (text_[at_] != expected) return fail_at_byte("unexpected end of hex escape");
        ++at_;
      }
      std::uint16_t trailing = 0;
      if (!hex_unit(trailing)) return false;
      // Passing at_ as the consumed count puts the fault at the last hex digit of the trailing
      // unit.
      if (trailing < 0xDC00 || trailing > 0xDFFF) return fail("lone leading surrogate in hex escape", at_);
      storage::append_code_point(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (trailing - 0xDC00u));
      return true;
    }
    default: return fail_at_byte("invalid escape");
  }
  ++at_;
  return true;
}

// Four hex digits; a bad one is the fault's place.
bool BridgeJsonReader::hex_unit(std::uint16_t& out) {
  int value = 0;
  for (int k = 0; k < 4; ++k) {
    if (at_ == text_.size()) return fail_at_end("EOF while parsing a string");
    int digit = storage::json_hex_value(text_[at_]);
    if (digit < 0) return fail_at_byte("invalid escape");
    value = value * 16 + digit;
    ++at_;
  }
  // Four hex digits never exceed 0xFFFF, so the narrowing keeps every value.
  out = static_cast<std::uint16_t>(value);
  return true;
}

bool BridgeJsonReader::literal(std::string_view word) {
  for (char expected : word) {
    if (at_ == text_.size()) return fail_at_end("EOF while parsing a value");
    if (text_[at_] != expected) return fail_at_byte("expected ident");
    ++at_;
  }
  return true;
}

// One or more digits at the current byte.
bool BridgeJsonReader::digits() {
  if (at_ == text_.size()) return fail_at_end("EOF while parsing a value");
  if (!is_digit(text_[at_])) return fail_at_byte("invalid number");
  while (at_ < text_.size() && is_digit(text_[at_])) ++at_;
  return true;
}

bool BridgeJsonReader::number(JsonNumber& out) {
  std::size_t start = at_;
  out = JsonNumber{};
  out.negative = text_[at_] == '-';
  if (out.negative) ++at_;
  if (at_ == text_.size()) return fail_at_end("EOF while parsing a value");
  // A zero may stand alone or lead a fraction or exponent, but "01" is refused at the 1.
  if (text_[at_] == '0') {
    ++at_;
    if (at_ < text_.size() && is_digit(text_[at_])) return fail_at_byte("invalid number");
  } else if (!digits()) {
    return false;
  }
  std::size_t integer_end = at_;
  // A 19-digit magnitude is below 10^19, which is below 2^64, so the loop below cannot overflow;
  // 20 digits might.
  bool short_integer = integer_end - start - (out.negative ? 1 : 0) <= 19;  // cannot exceed 64 bits
  if (short_integer && (at_ == text_.size() || (text_[at_] != '.' && text_[at_] != 'e' && text_[at_] != 'E'))) {
    // The common case, byte arrays above all: no fraction, no exponent, a value that fits.
    for (std::size_t i = start + (out.negative ? 1 : 0); i < integer_end; ++i) {
      out.magnitude = out.magnitude * 10 + static_cast<std::uint64_t>(text_[i] - '0');
    }
    out.text = text_.substr(start, at_ - start);
    return true;
  }
  bool integral = true;
  if (at_ < text_.size() && text_[at_] == '.') {
    integral = false;
    ++at_;
    if (!digits()) return false;
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    integral = false;
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    if (!digits()) return false;
  }
  out.text = text_.substr(start, at_ - start);
  // A 20-digit integer such as 18446744073709551615 may still fit 64 bits; from_chars decides, and
  // only on overflow does the number become wide_integer.
  if (integral) {
    const char* first = text_.data() + start + (out.negative ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text_.data() + integer_end, out.magnitude);
    if (ec == std::errc()) return true;
  }
  out.kind = integral ? JsonNumber::Kind::wide_integer : JsonNumber::Kind::floating;
  auto [end, ec] = std::from_chars(out.text.data(), out.text.data() + out.text.size(), out.floating);
  // An overflowing text is refused. Any other out-of-range result, such as 1e-400, becomes zero
  // with the number's sign.
  if (ec == std::errc::result_out_of_range) {
    if (storage::number_text_overflows(out.text)) return fail("number out of range", at_);
    out.floating = out.negative ? -0.0 : 0.0;
  }
  return true;
}

bool BridgeJsonReader::skip_value() { return any_value(nullptr, nullptr); }

bool BridgeJsonReader::value(nlohmann::json& out, nlohmann::json* written) { return any_value(&out, written); }

bool BridgeJsonReader::any_value(nlohmann::json* out, nlohmann::json* written) {
  // Cleared first, so a value that needs no text leaves null behind.
  if (written) *written = nullptr;
  std::optional<char> c = peek();
  if (!c) return fail_at_end("EOF while parsing a value");
  switch (*c) {
    case '{': return object_value(out, written);
    case '[': return array_value(out, written);
    case '"': {
      std::string text;
      if (!string(text)) return false;
      if (out) *out = std::move(text);
      return true;
    }
    case 'n':
      if (out) *out = nullptr;
      return literal("null");
    case 't':
      if (out) *out = true;
      return literal("true");
    case 'f':
      if (out) *out = false;
      return literal("false");
    default: break;
  }
  if (*c != '-' && !is_digit(*c)) return fail_at_byte("expected value");
  JsonNumber number_read;
  if (!number(number_read)) return false;
  if (!out) return true;
  // A negative magnitude up to 2^63 fits int64 (-9223372036854775808 does); one larger, or a
  // negative wide integer, lies below the tree's range.
  bool below_range = number_read.negative && (number_read.kind == JsonNumber::Kind::wide_integer ||
                                               (number_read.kind == JsonNumber::Kind::integer &&
                                                number_read.magnitude > (1ULL << 63)));
  if (number_read.kind != JsonNumber::Kind::integer) {
    *out = number_read.floating;
  } else if (!number_read.negative || number_read.magnitude == 0) {
    *out = number_read.magnitude;  // minus zero is zero
  } else if (!below_range) {
    *out = static_cast<std::int64_t>(0 - number_read.magnitude);
  } else {
    *out = -static_cast<double>(number_read.magnitude);
  }
  // Below the tree's smallest integer it keeps the nearest double, and its text aside.
  if (below_range && written) *written = std::string(number_read.text);
  return true;
}

bool BridgeJsonReader::array_value(nlohmann::json* out, nlohmann::json* written) {
  if (!open()) return false;
  if (out) *out = nlohmann::json::array();
  nlohmann::json element_written;
  for (;;) {
    bool more = false;
    if (!next_element(more)) return false;
    if (!more) return true;
    // While skipping, each value is checked, and a following run of byte values is passed over by
    // small_integers without building anything.
    if (!out) {
      if (!skip_value()) return false;
      small_integers(nullptr);
      continue;
    }
    // A null placeholder is pushed first so the element is parsed straight into its place.
    out->push_back(nullptr);
    if (!any_value(&out->back(), written ? &element_written : nullptr)) return false;
    // Indexing past the end fills the places before with null.
    if (!element_written.is_null()) (*written)[out->size() - 1] = std::move(element_written);
  }
}

bool BridgeJsonReader::object_value(nlohmann::json* out, nlohmann::json* written) {
  if (!open()) return false;
  if (out) *out = nlohmann::json::object();
  std::string key;
  nlohmann::json member_written;
  for (;;) {
    bool more = false;
    if (!next_member(key, more)) return false;
    if (!more) {
      // empty() is true for null and for an object whose texts were all erased by later repeats,
      // so both end as null.
      if (written && written->empty()) *written = nullptr;
      return true;
    }
    if (!out) {
      if (!skip_value()) return false;
      continue;
    }
    // For a key already seen, this returns the existing slot, and the new value overwrites it.
    nlohmann::json& slot = (*out)[key];  // a repeated key: the last value wins
    if (!any_value(&slot, written ? &member_written : nullptr)) return false;
    if (!member_written.is_null()) {
      (*written)[key] = std::move(member_written);
    } else if (written && written->is_object()) {
      // An earlier occurrence of the key may have left text that the later value no longer
      // matches.
      written->erase(key);  // what an earlier occurrence left
    }
  }
}

}  // namespace tessaline::shell
