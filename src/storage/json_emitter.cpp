#include "storage/json_emitter.h"

namespace tessaline::storage {

void JsonEmitter::new_line() {
  out_ += '\n';
  out_.append(2 * empty_.size(), ' ');
}

void JsonEmitter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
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
  if (!was_empty && layout_ == Layout::pretty) new_line();
  out_ += bracket;
}

void JsonEmitter::key(std::string_view name) {
  before_value();
  write_string(name);
  out_ += layout_ == Layout::pretty ? ": " : ":";
  after_key_ = true;
}

void JsonEmitter::text(std::string_view value) {
  before_value();
  write_string(value);
}

void JsonEmitter::number(std::uint64_t value) {
  before_value();
  out_ += std::to_string(value);
}

void JsonEmitter::write_string(std::string_view value) {
  static constexpr char hex[] = "0123456789abcdef";
  out_ += '"';
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\t': out_ += "\\t"; break;
      case '\n': out_ += "\\n"; break;
      case '\f': out_ += "\\f"; break;
      case '\r': out_ += "\\r"; break;
      default:
        if (byte < 0x20) {
          out_ += "\\u00";
          out_ += hex[byte >> 4];
          out_ += hex[byte & 0xF];
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

}  // namespace tessaline::storage
