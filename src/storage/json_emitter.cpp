/*
 * Builds JSON text into out_ as the caller opens containers, writes keys and values, and closes
 * the containers again. empty_ holds one flag for each open container: before_value uses it to
 * know whether a comma is owed, and close uses it to know whether a newline goes before the
 * bracket. A key sets after_key_ so that its value follows with no separator. Strings are copied
 * in runs that need no escape, with quotes, backslashes and control bytes escaped.
 */
#include "storage/json_emitter.h"

namespace tessaline::storage {

void JsonEmitter::new_line() {
  out_ += '\n';
  // Each open container adds two spaces of indent.
  out_.append(2 * empty_.size(), ' ');
}

void JsonEmitter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // A value at the top level gets no comma and no newline.
  if (empty_.empty()) return;
  if (!empty_.back()) out_ += ',';
  empty_.back() = false;
  if (layout_ == Layout::pretty) new_line();
}

void JsonEmitter::open(char bracket) {
  before_value();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonEmitter::close(char bracket) {
  bool was_empty = empty_.back();
  empty_.pop_back();
  // A container with nothing in it closes on the same line, as "{}".
  if (!was_empty && layout_ == Layout::pretty) new_line();
  out_ += bracket;
}

void JsonEmitter::key(std::string_view name) {
  before_value();
  append_json_string(out_, name);
  out_ += layout_ == Layout::pretty ? ": " : ":";
  after_key_ = true;
}

void JsonEmitter::text(std::string_view value) {
  before_value();
  append_json_string(out_, value);
}

void JsonEmitter::number(std::uint64_t value) {
  before_value();
  out_ += std::to_string(value);
}

namespace {

bool needs_escape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

void append_escape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\f': out += "\\f"; break;
    case '\r': out += "\\r"; break;
    default:
      append_unit_escape(out, byte);
  }
}

}  // namespace

void append_unit_escape(std::string& out, unsigned unit) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

void append_json_string(std::string& out, std::string_view value) {
  out += '"';
  // Whole runs that need no escape at once: a chapter is mostly such a run.
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto byte = static_cast<unsigned char>(value[i]);
    if (!needs_escape(byte)) continue;
    // The pending run is copied before the escape, so bytes stay in order.
    out.append(value, run, i - run);
    append_escape(out, byte);
    run = i + 1;
  }
  out.append(value, run, value.size() - run);
  out += '"';
}

}  // namespace tessaline::storage
