#include "storage/book_saver.h"

#include <limits>

#include "storage/book_loader.h"
#include "storage/book_validation.h"
#include "storage/book_writer.h"
#include "storage/durable_batch.h"
#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"
#include "storage/manuscript_lock.h"
#include "storage/utf8.h"

namespace tessaline::storage {
namespace {

// Creates the chapter files' folders and lists the files; the bytes stay in `book`.
class StagingPlan {
 public:
  StagingPlan(FileSystem& fs, const Book& book, const std::filesystem::path& staging) : fs_(fs) {
    add_book(staging, book.chapters, book.deleted_chapters);
    for (const Manuscript& other : book.other_books) {
      add_book(staging / other_books_name / other.id, other.chapters, other.deleted_chapters);
    }
  }

  const Status& folders() const { return folders_; }
  const std::vector<FileToWrite>& files() const { return files_; }

 private:
  template <class Chapters>
  void add_chapters(const std::filesystem::path& folder, const Chapters& chapters) {
    if (!folders_) return;
    folders_ = create_folder_all(fs_, folder);
    for (const auto& chapter : chapters) files_.push_back({folder / (chapter.id + ".md"), chapter.content});
  }

  void add_book(const std::filesystem::path& folder, const std::vector<Chapter>& chapters,
                const std::vector<DeletedChapter>& deleted) {
    add_chapters(folder, chapters);
    if (!deleted.empty()) add_chapters(folder / deleted_name, deleted);
  }

  FileSystem& fs_;
  Status folders_ = Done{};
  std::vector<FileToWrite> files_;
};

// The book file's copy: everything but the chapter texts, which live in their own files.
template <class Chapters>
void empty_contents(Chapters& chapters) {
  for (auto& chapter : chapters) chapter.content.clear();
}

std::string book_file_text(const Book& reply) {
  Book copy = reply;
  empty_contents(copy.chapters);
  empty_contents(copy.deleted_chapters);
  for (Manuscript& other : copy.other_books) {
    empty_contents(other.chapters);
    empty_contents(other.deleted_chapters);
  }
  return write_book_file(copy);
}

// Stages the whole revision under "pending", every file flushed before it returns.
Status stage_revision(FileSystem& fs, const std::filesystem::path& staging, const Book& reply, unsigned threads) {
  if (fs.exists(staging)) {
    if (Status removed = os_status(fs.remove_all(staging)); !removed) return removed;
  }
  if (Status created = os_status(fs.make_folder(staging)); !created) return created;
  StagingPlan plan(fs, reply, staging);
  if (!plan.folders()) return plan.folders();
  std::string book_text = book_file_text(reply);
  std::vector<FileToWrite> files = plan.files();
  files.push_back({staging / book_file_name, book_text});
  return write_files_durably(fs, files, threads);
}

// Removes revisions older than the newest `kept_revisions`; never fails the save.
void prune(FileSystem& fs, const std::filesystem::path& folder, std::uint64_t newest) {
  std::uint64_t oldest_removed = newest < kept_revisions ? 0 : newest - kept_revisions;
  std::vector<std::string> names;
  if (fs.list(folder, names) != 0) return;
  for (const std::string& name : names) {
    if (!is_valid_utf8(name) || name.size() < revision_prefix.size()) continue;
    std::optional<std::uint64_t> revision = revision_of(name);
    if (revision && *revision <= oldest_removed) fs.remove_all(folder / name);
  }
}

Outcome<std::uint64_t> saved_revision(FileSystem& fs, const std::filesystem::path& folder) {
  Outcome<std::optional<Book>> saved = load_saved_book_locked(fs, folder);
  if (!saved) return fail(saved.error());
  return saved.value() ? saved.value()->revision : 0;
}

}  // namespace

Outcome<Book> store_book_locked(FileSystem& fs, ManuscriptLock& lock, const std::filesystem::path& folder, Book book,
                                SaveOptions options) {
  if (Status valid = validate_book_ids(book); !valid) return fail(valid.error());
  if (Status created = create_folder_all(fs, folder); !created) return fail(created.error());
  lock.hold_folder();
  Outcome<std::uint64_t> saved = saved_revision(fs, folder);
  if (!saved) return fail(saved.error());
  if (saved.value() != book.revision) {
    return fail(
        "Another window has saved this book. Keep this window open and copy your unsaved text before reopening.");
  }
  if (saved.value() == std::numeric_limits<std::uint64_t>::max()) return fail("Save revision limit reached");
  std::uint64_t revision = saved.value() + 1;
  book.revision = revision;

  std::filesystem::path staging = folder / staging_name;
  if (Status staged = stage_revision(fs, staging, book, options.writer_threads); !staged) return fail(staged.error());
  std::filesystem::path revision_folder = folder / revision_folder_name(revision);
  if (fs.exists(revision_folder)) {
    if (Status removed = os_status(fs.remove_all(revision_folder)); !removed) return fail(removed.error());
  }
  if (Status moved = os_status(fs.rename(staging, revision_folder)); !moved) return fail(moved.error());
  std::filesystem::path next_pointer = folder / pointer_staging_name;
  if (Status written = write_file_durably(fs, next_pointer, std::to_string(revision)); !written) {
    return fail(written.error());
  }
  if (Status moved = os_status(fs.rename(next_pointer, folder / pointer_name)); !moved) return fail(moved.error());
  prune(fs, folder, revision);
  return book;
}

Outcome<Book> store_book(FileSystem& fs, const std::filesystem::path& folder, Book book, SaveOptions options) {
  ManuscriptLock lock(folder);
  return store_book_locked(fs, lock, folder, std::move(book), options);
}

Outcome<Book> store_book(const std::filesystem::path& folder, Book book) {
  return store_book(posix_file_system(), folder, std::move(book));
}

}  // namespace tessaline::storage
