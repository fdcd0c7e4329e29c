// The book file's side of the record reader: values come from the token stream, and a
// fault is placed at the byte where it was found.
#include <string>

#include "storage/book_reader.h"
#include "storage/json_text_reader.h"
#include "storage/record_reader.h"
#include "storage/value_description.h"

namespace tessaline::storage {
namespace {

// Negative integers are named from their text, so -123456789012345678901234567890 keeps every
// digit. Floats go through describe_float, which prints 3.0 as `3.0`.
std::string describe_number(const JsonNumber& number) {
  switch (number.kind) {
    case JsonNumber::Kind::unsigned_integer: return "integer `" + std::to_string(number.unsigned_value) + "`";
    case JsonNumber::Kind::negative_integer: return "integer `" + number.negative_text + "`";
    case JsonNumber::Kind::floating: break;
  }
  return "floating point `" + describe_float(number.floating_value) + "`";
}

// Only '-' or a digit can start a JSON number, so '+', '.' and letters are sent on to be named.
bool is_number_start(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// Reads straight from the token stream on behalf of RecordReader. Unlike the tree source, it must
// consume every value it reads or skips. Each fault is recorded in JsonTextReader, and
// book_from_text reads the message and place back from there.
class TextSource {
 public:
  explicit TextSource(std::string_view bytes) : in_(bytes) {}

  JsonTextReader& reader() { return in_; }

  // fail_here places the fault at the reader's current position, which for a value just read is
  // its last byte.
  bool fault(std::string message) { return in_.fail_here(std::move(message)); }

  // The source only peeks before deciding, so a wrong kind can still be read and named by
  // `unexpected`.
  bool begin_record(RecordShape& shape, std::string_view record, bool object_only) {
    std::optional<char> c = in_.peek();
    if (c == '{' || (c == '[' && !object_only)) {
      shape = *c == '{' ? RecordShape::object : RecordShape::array;
      return in_.open();
    }
    return unexpected(record);
  }

  bool next_member(std::string& key, bool& more) {
    if (!in_.next_key(key, more)) return false;
    // Once no key remains, the closing brace is consumed here, which is why end_object has nothing
    // to do.
    if (!more) in_.close();
    return true;
  }
  bool colon() { return in_.colon(); }
  bool end_object() { return true; }  // `next_member` consumed the closing brace

  bool next_element(bool& more) { return in_.next_element(more); }
  // Unlike objects, the list's closing bracket is consumed here, after next_element has reported
  // that no element remains.
  bool end_list() {
    in_.close();
    return true;
  }
  // Per the tests, a ninth element of an eight-field Book faults as "trailing characters" at that
  // element.
  bool end_fixed_array() { return in_.end_fixed_array(); }

  bool begin_list() { return in_.peek() == '[' ? in_.open() : unexpected("a sequence"); }
  bool begin_text_map() { return in_.peek() == '{' ? in_.open() : unexpected("a map"); }
  // The whole value must be consumed, nested containers included, so that the next key is read
  // from the right place.
  bool skip_value() { return in_.skip_value(); }

  bool read_text(std::string& out) { return in_.peek() == '"' ? in_.string(out) : unexpected("a string"); }

  // Only a number start is tokenized; every other kind goes to `unexpected` to be named. Per the
  // tests, `-0` reads as 0, while 18446744073709551616 and -0.0 come back as floating and give
  // type faults.
  bool read_unsigned(std::uint64_t& out, const char* type) {
    std::optional<char> c = in_.peek();
    if (!c || !is_number_start(*c)) return unexpected(type);
    JsonNumber number;
    if (!in_.number(number)) return false;
    switch (number.kind) {
      case JsonNumber::Kind::unsigned_integer: out = number.unsigned_value; return true;
      // A negative integer is still an integer, so this is a value fault, and it names the written
      // digits.
      case JsonNumber::Kind::negative_integer: return fault(invalid_value(describe_number(number), type));
      case JsonNumber::Kind::floating: break;
    }
    return fault(invalid_type(describe_number(number), type));
  }

  // null, "value", or {"value": null}; any other form is not a value here at all.
  bool read_choice(std::optional<int>& out, const char* const (&names)[2]) {
    std::optional<char> c = in_.peek();
    // A value starting with 'n' must be exactly `null`, which leaves `out` empty.
    if (c == 'n') return in_.literal("null");
    if (c == '"') return variant(out, names);
    // Unlike the tree source, numbers, booleans and arrays are not named here. For example,
    // `"tense":1` faults as "expected value" at the next token.
    if (c != '{') return !c ? in_.fail_at_next("EOF while parsing a value") : in_.fail_at_next("expected value");
    if (!in_.open()) return false;
    c = in_.peek();
    if (!c) return in_.fail_at_next("EOF while parsing a value");
    // An empty map has no key to pick a variant with.
    if (*c == '}') return in_.fail_at_next("expected value");
    if (*c != '"') return in_.fail_at_next("key must be a string");
    // The key picks the variant, then the colon, and then the member's value must be null.
    if (!variant(out, names) || !in_.colon() || !unit()) return false;
    c = in_.peek();
    // A second member, or any other token before the brace, faults as "expected value"; running
    // out of text names the object.
    if (c != '}') return in_.fail_at_next(c ? "expected value" : "EOF while parsing an object");
    in_.close();
    return true;
  }

  // A string is read into `text`. Anything else, containers included, is consumed in full and
  // described.
  bool capture(CapturedValue& out) {
    std::optional<char> c = in_.peek();
    if (c == '"') {
      out.text.emplace();
      return in_.string(*out.text);
    }
    return describe_value_at(out.description, /*consume_containers=*/true);
  }

 private:
  bool variant(std::optional<int>& out, const char* const (&names)[2]) {
    std::string text;
    if (!in_.string(text)) return false;
    for (int i = 0; i < 2; ++i) {
      if (text == names[i]) {
        out = i;
        return true;
      }
    }
    return fault(unknown_variant(text, names));
  }

  bool unit() { return in_.peek() == 'n' ? in_.literal("null") : unexpected("unit"); }

  // The value here is of the wrong kind: read it far enough to name it, then fault.
  bool unexpected(std::string_view expected) {
    std::string found;
    // Scalars are consumed while being described, but containers are left unread. So `5` in
    // {"title":5 faults at its own byte, column 10, while a map given as the chapter list faults
    // at its brace, column 25.
    if (!describe_value_at(found, /*consume_containers=*/false)) return false;
    if (found == "sequence" || found == "map") return in_.fail_at_next(invalid_type(found, expected));
    return fault(invalid_type(found, expected));
  }

  bool describe_value_at(std::string& found, bool consume_containers) {
    std::optional<char> c = in_.peek();
    if (!c) return in_.fail_at_next("EOF while parsing a value");
    if (*c == '[' || *c == '{') {
      found = *c == '[' ? "sequence" : "map";
      // Without consuming, only the bracket is peeked, so `unexpected` can place the fault at it.
      return !consume_containers || in_.skip_value();
    }
    if (*c == 'n' || *c == 't' || *c == 'f') {
      std::string_view word = *c == 'n' ? "null" : *c == 't' ? "true" : "false";
      // Null is named bare, while true and false become "boolean `true`" or "boolean `false`".
      found = *c == 'n' ? "null" : "boolean `" + std::string(word) + "`";
      return in_.literal(word);
    }
    if (*c == '"') {
      std::string text;
      if (!in_.string(text)) return false;
      found = "string " + quote_text(text);
      return true;
    }
    // Any other byte cannot start a JSON value.
    if (!is_number_start(*c)) return in_.fail_at_next("expected value");
    JsonNumber number;
    if (!in_.number(number)) return false;
    found = describe_number(number);
    return true;
  }

  JsonTextReader in_;
};

}  // namespace

Outcome<Book> book_from_text(std::string_view bytes) {
  TextSource source(bytes);
  Book book;
  if (!RecordReader<TextSource>(source).book(book) || !source.reader().end_of_text()) {
    TextPlace place = source.reader().fault_place();
    // Faults from the record reader and from trailing text are both read back from the reader,
    // each with its line and column.
    return fail(source.reader().fault_message() + " at line " + std::to_string(place.line) + " column " +
                std::to_string(place.column));
  }
  return book;
}

}  // namespace tessaline::storage
