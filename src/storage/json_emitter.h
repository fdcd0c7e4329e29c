// Writes JSON text token by token, compact or with a two-space indent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::storage {

// Appends `value` as a JSON string: quotation marks around it, '"', '\\' and control
// characters escaped, everything else as it is.
void append_json_string(std::string& out, std::string_view value);

// Appends the JSON escape of one UTF-16 code unit: \u and four lower-case hex digits.
void append_unit_escape(std::string& out, unsigned unit);

class JsonEmitter {
 public:
  enum class Layout { compact, pretty };
  explicit JsonEmitter(Layout layout) : layout_(layout) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view name);
  void text(std::string_view value);
  void number(std::uint64_t value);

  std::string take() { return std::move(out_); }

 private:
  void open(char bracket);
  void close(char bracket);
  void before_value();  // separator and indentation owed before a member or element
  void new_line();

  Layout layout_;
  std::string out_;
  std::vector<bool> empty_;  // per open container: nothing written in it yet
  bool after_key_ = false;
};

}  // namespace tessaline::storage
