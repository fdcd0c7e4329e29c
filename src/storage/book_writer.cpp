/*
 * Turns a Book into JSON with a fixed key order through a JsonEmitter, in compact or pretty
 * layout. Each overload of write emits one record type as an object, and write_list wraps a vector
 * as a keyed array. write_leading_fields emits the fields that Book and Manuscript share.
 * write_book then adds the book-only revision and the otherBooks list, so other books are written
 * without a revision.
 */
#include "storage/book_writer.h"

#include "storage/json_emitter.h"
#include "storage/record_names.h"

namespace tessaline::storage {
namespace {

// Shared by live and deleted chapters, so both start with id, title and content in that order.
void write_chapter_fields(JsonEmitter& out, const std::string& id, const std::string& title,
                          const std::string& content) {
  out.key("id");
  out.text(id);
  out.key("title");
  out.text(title);
  out.key("content");
  out.text(content);
}

void write(JsonEmitter& out, const Chapter& chapter) {
  out.begin_object();
  write_chapter_fields(out, chapter.id, chapter.title, chapter.content);
  out.end_object();
}

void write(JsonEmitter& out, const DeletedChapter& chapter) {
  out.begin_object();
  write_chapter_fields(out, chapter.id, chapter.title, chapter.content);
  out.key("deletedAt");
  out.number(chapter.deleted_at);
  out.key("position");
  out.number(chapter.position);
  out.end_object();
}

void write(JsonEmitter& out, const Character& character) {
  out.begin_object();
  out.key("id");
  out.text(character.id);
  out.key("name");
  out.text(character.name);
  out.key("role");
  out.text(character.role);
  out.key("relationships");
  out.text(character.relationships);
  out.key("notes");
  out.text(character.notes);
  out.end_object();
}

// Declared before write_list so that the template's unqualified call can find this overload when
// write_book lists otherBooks.
void write(JsonEmitter& out, const Manuscript& manuscript);

template <class Record>
void write_list(JsonEmitter& out, const char* key, const std::vector<Record>& records) {
  out.key(key);
  out.begin_array();
  for (const Record& record : records) write(out, record);
  out.end_array();
}

void write(JsonEmitter& out, const BookNotes& notes) {
  out.begin_object();
  write_list(out, "characters", notes.characters);
  out.key("plot");
  out.text(notes.plot);
  out.key("bookScribbles");
  out.text(notes.book_scribbles);
  out.key("chapterScribbles");
  out.begin_object();
  // Keys are written in the map's own iteration order; the tests expect byte order.
  for (const auto& [chapter_id, scribbles] : notes.chapter_scribbles) {
    out.key(chapter_id);
    out.text(scribbles);
  }
  out.end_object();
  // Unset choices are left out altogether, never written as null.
  if (notes.tense) {
    out.key("tense");
    // The enumerator's integer value indexes the name table, so enumerator order must match table
    // order.
    out.text(tense_names[static_cast<int>(*notes.tense)]);
  }
  if (notes.point_of_view) {
    out.key("pointOfView");
    out.text(point_of_view_names[static_cast<int>(*notes.point_of_view)]);
  }
  out.end_object();
}

// The fields a `Book` shares with a `Manuscript`, up to the book's `revision`.
template <class Record>
void write_leading_fields(JsonEmitter& out, const Record& record) {
  out.key("notes");
  write(out, record.notes);
  out.key("id");
  out.text(record.id);
  out.key("title");
  out.text(record.title);
  write_list(out, "chapters", record.chapters);
  out.key("activeId");
  out.text(record.active_id);
}

void write(JsonEmitter& out, const Manuscript& manuscript) {
  out.begin_object();
  write_leading_fields(out, manuscript);
  write_list(out, "deletedChapters", manuscript.deleted_chapters);
  out.end_object();
}

// The revision sits between activeId and deletedChapters; the golden texts in the tests pin this
// order for both layouts.
std::string write_book(const Book& book, JsonEmitter::Layout layout) {
  JsonEmitter out(layout);
  out.begin_object();
  write_leading_fields(out, book);
  out.key("revision");
  out.number(book.revision);
  write_list(out, "deletedChapters", book.deleted_chapters);
  write_list(out, "otherBooks", book.other_books);
  out.end_object();
  return out.take();
}

}  // namespace

std::string book_to_json(const Book& book) { return write_book(book, JsonEmitter::Layout::compact); }

std::string write_book_file(const Book& book) { return write_book(book, JsonEmitter::Layout::pretty); }

}  // namespace tessaline::storage
