// Reads the book records by their field tables from any value source: the book file's
// token stream or the command argument's JSON value. The source decides how values look
// on its side and where a fault is placed; this reader decides what the records accept.
//
// A Source offers:
//   bool begin_record(RecordShape&, std::string_view record, bool object_only);
//   bool next_member(std::string& key, bool& more); bool colon(); bool end_object();
//   bool next_element(bool& more); bool end_list(); bool end_fixed_array();
//   bool begin_list(); bool begin_text_map(); bool skip_value();
//   bool read_text(std::string&); bool read_unsigned(std::uint64_t&, const char* type);
//   bool read_choice(std::optional<int>&, const char* const (&names)[2]);
//   bool capture(CapturedValue&); bool fault(std::string message);
// Every function returns false once a fault is recorded; the first fault ends the read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/book.h"
#include "storage/reader_messages.h"
#include "storage/record_names.h"

namespace tessaline::storage {

// `position` is read as a 64-bit number and kept in the size type of list indices.
static_assert(sizeof(std::size_t) == sizeof(std::uint64_t));

enum class RecordShape { object, array };

// A member value kept for later, as a deleted chapter's own fields are read after its object.
struct CapturedValue {
  std::optional<std::string> text;  // set when the value is a string
  std::string description;          // how a fault names the value
};

struct FieldTable {
  std::string_view record;       // "struct Book"
  std::string_view array_form;   // "struct Book with 8 elements"
  std::vector<std::string_view> keys;
  std::vector<bool> required;

  std::optional<std::size_t> find(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return i;
    }
    return std::nullopt;
  }
};

inline const FieldTable book_fields{"struct Book", "struct Book with 8 elements",
    {"notes", "id", "title", "chapters", "activeId", "revision", "deletedChapters", "otherBooks"},
    {false, false, true, true, true, true, false, false}};
inline const FieldTable manuscript_fields{"struct Manuscript", "struct Manuscript with 6 elements",
    {"notes", "id", "title", "chapters", "activeId", "deletedChapters"},
    {false, true, true, true, true, false}};
inline const FieldTable notes_fields{"struct BookNotes", "struct BookNotes with 6 elements",
    {"characters", "plot", "bookScribbles", "chapterScribbles", "tense", "pointOfView"},
    {true, true, false, false, false, false}};
inline const FieldTable chapter_fields{"struct Chapter", "struct Chapter with 3 elements",
    {"id", "title", "content"}, {true, true, true}};
inline const FieldTable character_fields{"struct Character", "struct Character with 5 elements",
    {"id", "name", "role", "relationships", "notes"}, {true, true, true, true, true}};
inline constexpr std::string_view deleted_chapter_record = "struct DeletedChapter";

template <class Source>
class RecordReader {
 public:
  explicit RecordReader(Source& source) : src_(source) {}

  bool book(Book& out) {
    return record(book_fields, [&](std::size_t field) {
      switch (field) {
        case 0: return notes(out.notes);
        case 1: return src_.read_text(out.id);
        case 2: return src_.read_text(out.title);
        case 3: return list(out.chapters, [&](Chapter& c) { return chapter(c); });
        case 4: return src_.read_text(out.active_id);
        case 5: return src_.read_unsigned(out.revision, revision_type);
        case 6: return list(out.deleted_chapters, [&](DeletedChapter& c) { return deleted_chapter(c); });
        default: return list(out.other_books, [&](Manuscript& m) { return manuscript(m); });
      }
    });
  }

 private:
  bool manuscript(Manuscript& out) {
    return record(manuscript_fields, [&](std::size_t field) {
      switch (field) {
        case 0: return notes(out.notes);
        case 1: return src_.read_text(out.id);
        case 2: return src_.read_text(out.title);
        case 3: return list(out.chapters, [&](Chapter& c) { return chapter(c); });
        case 4: return src_.read_text(out.active_id);
        default: return list(out.deleted_chapters, [&](DeletedChapter& c) { return deleted_chapter(c); });
      }
    });
  }

  bool notes(BookNotes& out) {
    return record(notes_fields, [&](std::size_t field) {
      switch (field) {
        case 0: return list(out.characters, [&](Character& c) { return character(c); });
        case 1: return src_.read_text(out.plot);
        case 2: return src_.read_text(out.book_scribbles);
        case 3: return text_map(out.chapter_scribbles);
        case 4: return choice(out.tense, tense_names);
        default: return choice(out.point_of_view, point_of_view_names);
      }
    });
  }

  bool chapter(Chapter& out) {
    return record(chapter_fields, [&](std::size_t field) {
      return src_.read_text(field == 0 ? out.id : field == 1 ? out.title : out.content);
    });
  }

  bool character(Character& out) {
    std::array<std::string*, 5> texts{&out.id, &out.name, &out.role, &out.relationships, &out.notes};
    return record(character_fields, [&](std::size_t field) { return src_.read_text(*texts[field]); });
  }

  // Its own two numbers are read as they come; the chapter's fields only once the object
  // has ended, from the members set aside, so their faults are placed at its closing brace.
  bool deleted_chapter(DeletedChapter& out) {
    RecordShape shape = RecordShape::object;
    if (!src_.begin_record(shape, deleted_chapter_record, true)) return false;
    bool has_deleted_at = false;
    bool has_position = false;
    std::vector<std::pair<std::string, CapturedValue>> set_aside;
    for (;;) {
      std::string key;
      bool more = false;
      if (!src_.next_member(key, more)) return false;
      if (!more) break;
      bool is_deleted_at = key == "deletedAt";
      if (is_deleted_at || key == "position") {
        bool& seen = is_deleted_at ? has_deleted_at : has_position;
        if (seen) return src_.fault(duplicate_field(key));
        seen = true;
        std::uint64_t value = 0;
        if (!src_.colon() || !src_.read_unsigned(value, is_deleted_at ? revision_type : position_type)) return false;
        if (is_deleted_at) {
          out.deleted_at = value;
        } else {
          out.position = static_cast<std::size_t>(value);
        }
        continue;
      }
      set_aside.emplace_back(std::move(key), CapturedValue{});
      if (!src_.colon() || !src_.capture(set_aside.back().second)) return false;
    }
    if (!src_.end_object()) return false;
    if (!has_deleted_at) return src_.fault(missing_field("deletedAt"));
    if (!has_position) return src_.fault(missing_field("position"));
    return chapter_from(set_aside, out);
  }

  bool chapter_from(std::vector<std::pair<std::string, CapturedValue>>& members, DeletedChapter& out) {
    std::array<std::string*, 3> texts{&out.id, &out.title, &out.content};
    std::array<bool, 3> seen{};
    for (auto& [key, value] : members) {
      std::optional<std::size_t> field = chapter_fields.find(key);
      if (!field) continue;
      if (seen[*field]) return src_.fault(duplicate_field(key));
      seen[*field] = true;
      if (!value.text) return src_.fault(invalid_type(value.description, "a string"));
      *texts[*field] = std::move(*value.text);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (!seen[i]) return src_.fault(missing_field(chapter_fields.keys[i]));
    }
    return true;
  }

  template <class ReadField>
  bool record(const FieldTable& table, ReadField read_field) {
    RecordShape shape = RecordShape::object;
    if (!src_.begin_record(shape, table.record, false)) return false;
    return shape == RecordShape::object ? members(table, read_field) : elements(table, read_field);
  }

  template <class ReadField>
  bool members(const FieldTable& table, ReadField read_field) {
    std::vector<bool> seen(table.keys.size());
    for (;;) {
      std::string key;
      bool more = false;
      if (!src_.next_member(key, more)) return false;
      if (!more) break;
      std::optional<std::size_t> field = table.find(key);
      if (!field) {
        if (!src_.colon() || !src_.skip_value()) return false;
        continue;
      }
      if (seen[*field]) return src_.fault(duplicate_field(key));
      seen[*field] = true;
      if (!src_.colon() || !read_field(*field)) return false;
    }
    if (!src_.end_object()) return false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (table.required[i] && !seen[i]) return src_.fault(missing_field(table.keys[i]));
    }
    return true;
  }

  template <class ReadField>
  bool elements(const FieldTable& table, ReadField read_field) {
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
      bool more = false;
      if (!src_.next_element(more)) return false;
      if (more) {
        if (!read_field(i)) return false;
      } else if (table.required[i]) {
        if (!src_.end_list()) return false;
        return src_.fault(invalid_length(i, table.array_form));
      }
    }
    return src_.end_fixed_array();
  }

  template <class Element, class ReadElement>
  bool list(std::vector<Element>& out, ReadElement read_element) {
    if (!src_.begin_list()) return false;
    for (;;) {
      bool more = false;
      if (!src_.next_element(more)) return false;
      if (!more) break;
      out.emplace_back();
      if (!read_element(out.back())) return false;
    }
    return src_.end_list();
  }

  bool text_map(std::map<std::string, std::string>& out) {
    if (!src_.begin_text_map()) return false;
    for (;;) {
      std::string key;
      bool more = false;
      if (!src_.next_member(key, more)) return false;
      if (!more) break;
      std::string value;
      if (!src_.colon() || !src_.read_text(value)) return false;
      out.insert_or_assign(std::move(key), std::move(value));  // a repeated key: the later wins
    }
    return src_.end_object();
  }

  template <class Choice>
  bool choice(std::optional<Choice>& out, const char* const (&names)[2]) {
    std::optional<int> index;
    if (!src_.read_choice(index, names)) return false;
    out.reset();
    if (index) out = static_cast<Choice>(*index);
    return true;
  }

  Source& src_;
};

}  // namespace tessaline::storage
