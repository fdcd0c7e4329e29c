// The command argument's side of the record reader: values come from an already parsed
// JSON value (its object members in ascending key order), and faults carry no place. Beside
// the value walks the bridge reader's texts of integers too far below zero for the tree, so
// that such an integer is named as written.
#include <string>
#include <vector>

#include "storage/book_reader.h"
#include "storage/record_reader.h"
#include "storage/value_description.h"

namespace tessaline::storage {
namespace {

using nlohmann::json;

// What `written` holds at `key` or `index`: the text of an integer, a container of such
// texts, or null.
const json* written_member(const json* written, const std::string& key) {
  // Any `written` that is null or not an object gives null, so the value is then described from
  // the tree alone.
  if (!written || !written->is_object()) return nullptr;
  auto found = written->find(key);
  return found == written->end() ? nullptr : &*found;
}

// An index at or past the end of the kept array gives null instead of indexing past it.
const json* written_element(const json* written, std::size_t index) {
  if (!written || !written->is_array() || index >= written->size()) return nullptr;
  return &(*written)[index];
}

// With a kept text, an integer that the tree stores as a double is named by its written digits;
// without one, the tree's own value is described.
std::string describe(const json& value, const json* written) {
  return written ? describe_value(value, *written) : describe_value(value);
}

// Walks the parsed tree on behalf of RecordReader. `current_` is the value the next read applies
// to and `written_` is its kept text. Each opened container pushes a Frame, and next_member or
// next_element advance that frame. Every failing read stores its message and returns false.
class ValueSource {
 public:
  ValueSource(const json& root, const json& written) : current_(&root), written_(&written) {}

  const std::string& fault_message() const { return fault_; }

  // Only the latest message is kept. Returning false lets each caller end with `return
  // fault(...)`.
  bool fault(std::string message) {
    fault_ = std::move(message);
    return false;
  }

  // An object is accepted for any record, and an array only when object_only is false. A wrong
  // kind names `record` as the expected thing, for example "expected struct Book" for the string
  // "x". `current_` stays on the container until the first member or element is taken.
  bool begin_record(RecordShape& shape, std::string_view record, bool object_only) {
    if (current_->is_object() || (current_->is_array() && !object_only)) {
      shape = current_->is_object() ? RecordShape::object : RecordShape::array;
      frames_.emplace_back(current_, written_);
      return true;
    }
    return fault(invalid_type(describe(*current_, written_), record));
  }

  // Members arrive in the tree's iteration order, which is ascending key order. So with
  // {"title":5,"activeId":7} the `activeId` fault is reported first. The key, value and kept text
  // are all taken before the iterator moves on. At the end, `current_` and `written_` are left
  // untouched.
  bool next_member(std::string& key, bool& more) {
    Frame& frame = frames_.back();
    more = frame.member != frame.container->end();
    if (more) {
      key = frame.member.key();
      current_ = &frame.member.value();
      written_ = written_member(frame.written, key);
      ++frame.member;
    }
    return true;
  }
  // The tree has no separators, so there is nothing to check here.
  bool colon() { return true; }
  // Pops the frame pushed by begin_record or begin. `current_` is not restored here; it stays on
  // the last child read.
  bool end_object() {
    frames_.pop_back();
    return true;
  }

  // The kept text is taken from the same index of the kept array before `element` advances past
  // it.
  bool next_element(bool& more) {
    Frame& frame = frames_.back();
    more = frame.element < frame.container->size();
    if (more) {
      written_ = written_element(frame.written, frame.element);
      current_ = &(*frame.container)[frame.element++];
    }
    return true;
  }
  bool end_list() { return end_object(); }
  // Unread elements fault with the container's whole size. For example, nine elements read as an
  // eight-field Book give "invalid length 9, expected fewer elements in array".
  bool end_fixed_array() {
    const Frame& frame = frames_.back();
    if (frame.element < frame.container->size()) {
      return fault(invalid_length(frame.container->size(), "fewer elements in array"));
    }
    return end_object();
  }

  // A sequence must be an array and a text map an object. Null or any other kind faults with these
  // names as the expected thing.
  bool begin_list() { return begin(current_->is_array(), "a sequence"); }
  bool begin_text_map() { return begin(current_->is_object(), "a map"); }
  // The tree is already fully parsed, so an unused member needs no consuming; the next next_member
  // call moves past it.
  bool skip_value() { return true; }

  bool read_text(std::string& out) {
    if (!current_->is_string()) return fault(invalid_type(describe(*current_, written_), "a string"));
    out = current_->get_ref<const std::string&>();
    return true;
  }

  // Unsigned-stored integers are taken as they are. Signed ones are taken only when zero or above,
  // so -1 gives "invalid value: integer `-1`, expected u64". `type` is the name used in messages,
  // such as u64 or usize.
  bool read_unsigned(std::uint64_t& out, const char* type) {
    if (current_->is_number_unsigned()) {
      out = current_->get<std::uint64_t>();
      return true;
    }
    if (current_->is_number_integer()) {
      std::int64_t value = current_->get<std::int64_t>();
      // A negative value that fits int64 is described from the tree itself, with no kept text.
      if (value < 0) return fault(invalid_value(describe_value(*current_), type));
      out = static_cast<std::uint64_t>(value);
      return true;
    }
    // An integer below the tree's range: a double in the tree, its text kept beside.
    bool below_range = current_->is_number_float() && written_ && written_->is_string();
    // This is still an integer, so it is a value fault, not a type fault, and the message carries
    // the written digits.
    if (below_range) return fault(invalid_value(describe(*current_, written_), type));
    // Floats, strings, booleans, null and containers end here. For example, 3.0 gives "invalid
    // type: floating point `3.0`, expected u64".
    return fault(invalid_type(describe(*current_, written_), type));
  }

  // null, "value", or {"value": null}.
  bool read_choice(std::optional<int>& out, const char* const (&names)[2]) {
    // Null leaves `out` empty, meaning no choice was made.
    if (current_->is_null()) return true;
    if (current_->is_string()) return variant(current_->get_ref<const std::string&>(), out, names);
    if (!current_->is_object()) return fault(invalid_type(describe(*current_, written_), "string or map"));
    // An empty map and a two-member map both fault here with the same message.
    if (current_->size() != 1) return fault(invalid_value("map", "map with a single key"));
    auto member = current_->begin();
    // The key alone picks the variant, so an unknown key faults before its value is checked.
    if (!variant(member.key(), out, names)) return false;
    if (!member.value().is_null()) {
      // The member's kept text is looked up by its key, so a far-negative integer here is still
      // named as written.
      return fault(invalid_type(describe(member.value(), written_member(written_, member.key())), "unit"));
    }
    return true;
  }

  // A string is kept as text. Any other value, containers included, is kept only as its
  // description.
  bool capture(CapturedValue& out) {
    if (current_->is_string()) {
      out.text = current_->get_ref<const std::string&>();
    } else {
      out.description = describe(*current_, written_);
    }
    return true;
  }

 private:
  // One open container. `member` walks an object and `element` indexes an array; both are set for
  // either shape, but only the one matching the shape is used.
  struct Frame {
    Frame(const json* c, const json* w) : container(c), written(w), member(c->begin()) {}
    const json* container;
    const json* written;
    json::const_iterator member;
    std::size_t element = 0;
  };

  // Shared by begin_list and begin_text_map. A wrong kind is named with `expected`, and a right
  // one is pushed as a frame with its kept texts.
  bool begin(bool fits, std::string_view expected) {
    if (!fits) return fault(invalid_type(describe(*current_, written_), expected));
    frames_.emplace_back(current_, written_);
    return true;
  }

  // Exact, case-sensitive match against the two names. The matching index, 0 or 1, is stored in
  // `out`.
  bool variant(const std::string& text, std::optional<int>& out, const char* const (&names)[2]) {
    for (int i = 0; i < 2; ++i) {
      if (text == names[i]) {
        out = i;
        return true;
      }
    }
    return fault(unknown_variant(text, names));
  }

  // Starts at the root value; next_member and next_element move it into children.
  const json* current_;
  const json* written_;  // null where no text was kept
  // Open containers, innermost last.
  std::vector<Frame> frames_;
  std::string fault_;
};

}  // namespace

Outcome<Book> book_from_arg(const nlohmann::json& value, const nlohmann::json& written) {
  ValueSource source(value, written);
  Book book;
  // RecordReader drives the source. On failure, the last stored message becomes the result, with
  // no place, since the tree keeps none.
  if (!RecordReader<ValueSource>(source).book(book)) return fail(source.fault_message());
  return book;
}

}  // namespace tessaline::storage
