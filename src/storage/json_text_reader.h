// A strict RFC 8259 pull reader over UTF-8 bytes that places every fault at a byte.
// The book-file reader drives it token by token, so faults surface in text order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::storage {

// Arrays and objects may nest this deep; the outermost value is the first level.
inline constexpr int json_nesting_limit = 127;

struct JsonNumber {
  enum class Kind { unsigned_integer, negative_integer, floating };
  Kind kind = Kind::unsigned_integer;
  std::uint64_t unsigned_value = 0;
  std::string negative_text;  // a negative integer as written, minus sign included
  double floating_value = 0;
};

// Line (from 1) and column (bytes of that line up to and including the faulty byte; 0 before the first).
struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 0;
};

class JsonTextReader {
 public:
  explicit JsonTextReader(std::string_view bytes) : bytes_(bytes) {}

  // The next byte after white space (which is consumed), or nothing at the end.
  std::optional<char> peek();

  // Values; each expects `peek()` to have shown its first byte.
  bool string(std::string& out);
  bool number(JsonNumber& out);
  bool literal(std::string_view word);  // null, true or false
  bool skip_value();

  // Containers. `open` checks the nesting limit at the bracket and consumes it.
  bool open();
  void close();  // consumes the closing bracket that `next_*` reported as the end
  bool next_element(bool& more);
  bool next_key(std::string& key, bool& more);
  bool colon();
  // After the last element a fixed-length array may hold: anything more is a fault.
  bool end_fixed_array();
  bool end_of_text();

  // Faults: placed at the byte just consumed, or at the byte `peek()` shows.
  bool fail_here(std::string message);
  bool fail_at_next(std::string message);
  const std::string& fault_message() const { return fault_message_; }
  TextPlace fault_place() const;

 private:
  bool at_end() const { return index_ == bytes_.size(); }
  unsigned char byte() const { return static_cast<unsigned char>(bytes_[index_]); }
  bool utf8_sequence(std::string& out);
  bool escape(std::string& out);
  bool unicode_escape(std::string& out);
  bool hex_quad(std::uint16_t& out);
  bool digits_after_point();
  bool exponent();
  bool skip_container(char opening);

  std::string_view bytes_;
  std::size_t index_ = 0;
  int depth_ = 0;
  std::vector<bool> first_;  // per open container: no element or member read yet
  std::string fault_message_;
  std::size_t fault_index_ = 0;
};

}  // namespace tessaline::storage
