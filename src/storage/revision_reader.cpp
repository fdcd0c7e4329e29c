/*
 * Loads one saved revision as a whole book. The book file is parsed, its ids are checked, and its
 * revision must match the folder's number. Then the content of every chapter, current and deleted,
 * of the open book and of each other book, is filled in from its own Markdown file. Files are
 * first gathered into a flat list pairing each path with the string its text goes into, then read
 * on several threads, each task writing only its own string.
 */
#include "storage/revision_reader.h"

#include "storage/book_reader.h"
#include "storage/book_validation.h"
#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"
#include "storage/parallel_tasks.h"

namespace tessaline::storage {
namespace {

// Chapter files are independent: they are read on a few threads.
constexpr unsigned reader_threads = 4;

// `content` points into the book's chapter vectors, so those vectors must not grow or shrink while
// the list is in use, or the pointers would dangle.
struct ChapterFile {
  std::filesystem::path path;
  std::string* content;
};

template <class Chapters>
void add_files(std::vector<ChapterFile>& files, const std::filesystem::path& folder, Chapters& chapters) {
  for (auto& chapter : chapters) files.push_back({folder / (chapter.id + ".md"), &chapter.content});
}

void add_book_files(std::vector<ChapterFile>& files, const std::filesystem::path& folder,
                    std::vector<Chapter>& chapters, std::vector<DeletedChapter>& deleted_chapters) {
  add_files(files, folder, chapters);
  if (!deleted_chapters.empty()) add_files(files, folder / deleted_name, deleted_chapters);
}

// In list order as far as failures go: the first file that cannot be read is the one reported.
Status read_files(FileSystem& fs, const std::vector<ChapterFile>& files) {
  return run_tasks(files.size(), reader_threads, [&](std::size_t i) -> Status {
    Outcome<std::string> text = read_text_file(fs, files[i].path);
    if (!text) return fail(text.error());
    *files[i].content = std::move(text).value();
    return Done{};
  });
}

}  // namespace

Status read_chapter_files(FileSystem& fs, const std::filesystem::path& folder, std::vector<Chapter>& chapters,
                          std::vector<DeletedChapter>& deleted_chapters) {
  std::vector<ChapterFile> files;
  add_book_files(files, folder, chapters, deleted_chapters);
  return read_files(fs, files);
}

Outcome<Book> read_revision(FileSystem& fs, const std::filesystem::path& revision_folder, std::uint64_t number) {
  Outcome<std::string> bytes = read_bytes_file(fs, book_file_of(fs, revision_folder));
  if (!bytes) return fail(bytes.error());
  Outcome<Book> read = book_from_text(bytes.value());
  if (!read) return fail(read.error());
  Book& book = read.value();
  if (Status valid = validate_book_ids(book); !valid) return fail(valid.error());
  // A book file whose revision field differs from the folder's number is refused, so a leftover
  // folder holding another save's book file is not taken as this revision.
  if (book.revision != number) return fail("The saved revision does not match.");

  // The current book's files, then each other book's from "books" and its identifier.
  std::vector<ChapterFile> files;
  // Paths are built from chapter and book ids only after `validate_book_ids` has accepted them.
  add_book_files(files, revision_folder, book.chapters, book.deleted_chapters);
  for (Manuscript& other : book.other_books) {
    add_book_files(files, revision_folder / other_books_name / other.id, other.chapters, other.deleted_chapters);
  }
  // The text is moved into the strings `read` holds, so returning `read` hands back the book with
  // every content filled.
  if (Status contents = read_files(fs, files); !contents) return fail(contents.error());
  return read;
}

}  // namespace tessaline::storage
