// The writer's library as plain records: the open book with the other books inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaline::storage {

// Declared in the order the page's texts name them: the readers' messages list them so.
enum class Tense { past, present };
enum class PointOfView { first_person, third_person };

struct Chapter {
  std::string id;
  std::string title;
  std::string content;
  bool operator==(const Chapter&) const = default;
};

struct DeletedChapter {
  std::string id;
  std::string title;
  std::string content;
  std::uint64_t deleted_at = 0;  // milliseconds since 1970, as the page stamps it
  std::size_t position = 0;      // index the chapter had in `chapters`
  bool operator==(const DeletedChapter&) const = default;
};

struct Character {
  std::string id;
  std::string name;
  std::string role;
  std::string relationships;
  std::string notes;
  bool operator==(const Character&) const = default;
};

struct BookNotes {
  std::vector<Character> characters;
  std::string plot;
  std::string book_scribbles;
  std::map<std::string, std::string> chapter_scribbles;  // keys in ascending byte order
  std::optional<Tense> tense;
  std::optional<PointOfView> point_of_view;
  bool operator==(const BookNotes&) const = default;
};

// A book that is not open: kept inside `Book::other_books`.
struct Manuscript {
  BookNotes notes;
  std::string id;
  std::string title;
  std::vector<Chapter> chapters;
  std::string active_id;
  std::vector<DeletedChapter> deleted_chapters;
  bool operator==(const Manuscript&) const = default;
};

inline constexpr const char* default_book_id = "original-book";

struct Book {
  BookNotes notes;
  std::string id = default_book_id;
  std::string title;
  std::vector<Chapter> chapters;
  std::string active_id;
  std::uint64_t revision = 0;  // the saved revision this library was based on
  std::vector<DeletedChapter> deleted_chapters;
  std::vector<Manuscript> other_books;
  bool operator==(const Book&) const = default;
};

}  // namespace tessaline::storage
