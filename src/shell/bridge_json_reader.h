// The one strict RFC 8259 reader for every text that crosses the bridge: the request
// envelope and each command's arguments. Its faults carry the book-file reader's wording
// and place ("expected value at line 1 column 9"), so the page learns what was wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::shell {

// A number as written: an integer keeps its sign and its magnitude when that fits 64 bits;
// a wider integer, or a number with a fraction or an exponent, keeps the nearest double.
struct JsonNumber {
  enum class Kind { integer, wide_integer, floating };
  Kind kind = Kind::integer;
  bool negative = false;
  std::uint64_t magnitude = 0;  // integers only
  double floating = 0;          // the others
  std::string_view text;
};

class BridgeJsonReader {
 public:
  // Arrays and objects nest `nesting_limit` levels deep at most, the outermost being the first.
  static constexpr int default_nesting_limit = 127;
  explicit BridgeJsonReader(std::string_view text, int nesting_limit = default_nesting_limit)
      : text_(text), nesting_limit_(nesting_limit) {}

  // The next byte after white space, or nothing at the end of the text.
  std::optional<char> peek();
  std::size_t position() const { return at_; }

  // An object walked member by member: `next_member` reads the separator, the key and the colon.
  bool begin_object();
  bool next_member(std::string& key, bool& more);
  // An array walked element by element.
  bool begin_array();
  bool next_element(bool& more);
  // Takes the next elements of the array being walked for as long as they are integers from
  // 0 to 255 written plainly ("7,255,0"), appending them to `out` when given; the element
  // walk reads whatever stops the run. Byte arrays of many megabytes go this way.
  void small_integers(std::vector<std::uint8_t>* out);

  // One value of any kind: checked only, or built as a tree whose objects keep the last of
  // a repeated key. The tree holds an integer below -2^63 as the nearest double; when
  // `written` is given it receives, at the same place, that integer's text as written, so
  // that a fault can still name the integer. It is null where no such integer lies.
  bool skip_value();
  bool value(nlohmann::json& out, nlohmann::json* written = nullptr);
  // A string or a number, whose first byte `peek()` has shown.
  bool string(std::string& out);
  bool number(JsonNumber& out);

  // Nothing but white space may follow the value.
  bool end_of_text();

  // The first fault, as "{message} at line {} column {}".
  std::string fault() const;

 private:
  bool fail(std::string message, std::size_t consumed);
  bool fail_at_byte(std::string message) { return fail(std::move(message), at_ + 1); }
  bool fail_at_end(std::string message) { return fail(std::move(message), text_.size()); }
  bool open();
  bool next_item(char close, const char* eof_inside, const char* expected, bool& more);
  bool literal(std::string_view word);
  bool escape(std::string& out);
  bool hex_unit(std::uint16_t& out);
  bool multibyte(std::string& out);
  bool digits();
  bool array_value(nlohmann::json* out, nlohmann::json* written);
  bool object_value(nlohmann::json* out, nlohmann::json* written);
  bool any_value(nlohmann::json* out, nlohmann::json* written);

  std::string_view text_;
  int nesting_limit_;
  std::size_t at_ = 0;
  std::vector<bool> first_;  // per open container: no element or member read yet
  std::string message_;
  std::size_t consumed_ = 0;  // bytes up to and including the faulty one
};

}  // namespace tessaline::shell
