#include "storage/book_saver.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <span>

#include "storage/book_loader.h"
#include "storage/book_validation.h"
#include "storage/book_writer.h"
#include "storage/durable_batch.h"
#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"
#include "storage/manuscript_lock.h"
#include "storage/parallel_tasks.h"
#include "storage/save_pointer.h"
#include "storage/utf8.h"

namespace tessaline::storage {
namespace {

std::size_t depth(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(folder.begin(), folder.end()));
}

// Creates the chapter files' folders and lists the files; the bytes stay in `book`.
class StagingPlan {
 public:
  StagingPlan(FileSystem& fs, const Book& book, const std::filesystem::path& staging) : fs_(fs) {
    folders_.push_back(staging);
    add_book(staging, book.chapters, book.deleted_chapters);
    if (!book.other_books.empty()) folders_.push_back(staging / other_books_name);
    for (const Manuscript& other : book.other_books) {
      add_book(staging / other_books_name / other.id, other.chapters, other.deleted_chapters);
    }
  }

  const Status& created() const { return created_; }
  const std::vector<FileToWrite>& files() const { return files_; }
  // Every folder of the revision, each after all the folders inside it: a folder's entries
  // are made durable only once everything they name is.
  std::vector<std::filesystem::path> folders_inside_out() const {
    std::vector<std::filesystem::path> folders = folders_;
    std::ranges::stable_sort(folders, std::greater{}, depth);
    return folders;
  }

 private:
  template <class Chapters>
  void add_chapters(const std::filesystem::path& folder, const Chapters& chapters) {
    if (!created_) return;
    created_ = create_folder_all(fs_, folder);
    for (const auto& chapter : chapters) files_.push_back({folder / (chapter.id + ".md"), chapter.content});
  }

  void add_book(const std::filesystem::path& folder, const std::vector<Chapter>& chapters,
                const std::vector<DeletedChapter>& deleted) {
    if (folder != folders_.front()) folders_.push_back(folder);
    add_chapters(folder, chapters);
    if (deleted.empty()) return;
    folders_.push_back(folder / deleted_name);
    add_chapters(folder / deleted_name, deleted);
  }

  FileSystem& fs_;
  Status created_ = Done{};
  std::vector<FileToWrite> files_;
  std::vector<std::filesystem::path> folders_;
};

// Flushes the folders in the order given, those of one depth at once.
Status flush_folders(FileSystem& fs, const std::vector<std::filesystem::path>& inside_out, unsigned threads) {
  for (auto level = inside_out.begin(); level != inside_out.end();) {
    auto next = std::find_if(level, inside_out.end(), [&](const auto& folder) { return depth(folder) != depth(*level); });
    std::span<const std::filesystem::path> folders(level, next);
    Status flushed = run_tasks(folders.size(), threads, [&](std::size_t i) { return flush_folder(fs, folders[i]); });
    if (!flushed) return flushed;
    level = next;
  }
  return Done{};
}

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

// Stages the whole revision under "pending", every file and folder flushed before it returns.
// The book file comes last, once every chapter file is whole: a staged revision that holds
// it is complete, which is what finishing an interrupted first save goes by.
Status stage_revision(FileSystem& fs, const std::filesystem::path& staging, const Book& reply, unsigned threads) {
  if (fs.exists(staging)) {
    if (Status removed = os_status(fs.remove_all(staging)); !removed) return removed;
  }
  if (Status created = os_status(fs.make_folder(staging)); !created) return created;
  StagingPlan plan(fs, reply, staging);
  if (!plan.created()) return plan.created();
  if (Status chapters = write_files_durably(fs, plan.files(), threads); !chapters) return chapters;
  if (Status book = write_file_durably(fs, staging / book_file_name, book_file_text(reply)); !book) return book;
  return flush_folders(fs, plan.folders_inside_out(), threads);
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
  if (Status created = create_folder_all_durably(fs, folder); !created) return fail(created.error());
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
  // The pointer may name the revision only once its folder's name is durable.
  if (Status flushed = flush_folder(fs, folder); !flushed) return fail(flushed.error());
  if (Status pointed = replace_save_pointer(fs, folder, revision); !pointed) return fail(pointed.error());
  // The pointer names the new revision from here on, so the save has been made: should its
  // flush fail, the older revisions are kept, as they may be all a power cut would leave.
  if (flush_folder(fs, folder)) prune(fs, folder, revision);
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
