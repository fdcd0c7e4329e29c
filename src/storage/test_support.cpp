/*
 * Supports the storage tests with a temporary folder that deletes itself, two ready-made books,
 * whole-file read and write helpers, and a file system wrapper. The wrapper forwards each call to
 * the POSIX file system unless the fault callback returns nonzero. It records the path of every
 * handle that `open_for_writing` or `create_file` opens, so faults on write and flush calls can be
 * chosen by path, and `close` drops the record. `open_files` counts the records left, which lets a
 * test check that every opened file was closed.
 */
#include "storage/test_support.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tessaline::storage::testing {

TempFolder::TempFolder() {
  // `mkdtemp` replaces the trailing XXXXXX in place, so it needs the string's writable buffer
  // rather than a path object.
  std::string pattern = (std::filesystem::temp_directory_path() / "storage-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // `path_` is set only after `mkdtemp` succeeds, so a failed constructor never points the
  // destructor at a folder it does not own.
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps the destructor from throwing; a failed removal is silently left
  // behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Book sample_book() {
  Book book;
  book.id = "book-1";
  book.title = "The Long Tide";
  // The second chapter is empty, so tests also cover a chapter with no text.
  book.chapters = {{"ch-1", "Chapter 1", "# Morning\n\nThe sea was *grey*."}, {"ch-2", "Chapter 2", ""}};
  book.active_id = "ch-2";
  // The deleted chapter's text holds a non-ASCII dash, so saves and reads pass multi-byte UTF-8.
  book.deleted_chapters = {{"old-3", "Chapter 3", "Gone — but kept.", 1700000000000, 2}};
  book.notes.characters = {{"c-1", "Ada", "lead", "sister of Tom", "Quiet."}};
  book.notes.plot = "A storm comes.";
  book.notes.chapter_scribbles = {{"ch-1", "tighten"}};
  book.notes.tense = Tense::past;
  Manuscript other;
  other.id = "book-2";
  other.title = "Second";
  other.chapters = {{"ch-1", "Chapter 1", "Another book's text."}};
  other.active_id = "ch-1";
  book.other_books = {other};
  return book;
}

// Leaves `id` at its default; only the title, the one chapter, the active chapter and the revision
// are set.
Book one_chapter_book(std::string content, std::uint64_t revision) {
  Book book;
  book.title = "Draft";
  book.chapters = {{"c1", "Chapter 1", std::move(content)}};
  book.active_id = "c1";
  book.revision = revision;
  return book;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened streams no characters, so the result is an empty string, the same
  // as for an empty file.
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  // Creates missing parent folders first so tests can write at any depth; the temporary stream
  // closes at the end of the statement.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

bool FaultyFileSystem::exists(const std::filesystem::path& path) {
  // `exists` has no error code to return, so any nonzero fault answer makes the path look missing
  // without asking the real file system.
  return fault_(Call::exists, path) == 0 && real_.exists(path);
}

// `is_folder` is never passed to the fault callback.
bool FaultyFileSystem::is_folder(const std::filesystem::path& path) { return real_.is_folder(path); }

int FaultyFileSystem::list(const std::filesystem::path& folder, std::vector<std::string>& names) {
  if (int code = fault_(Call::list, folder)) return code;
  return real_.list(folder, names);
}

int FaultyFileSystem::make_folder(const std::filesystem::path& folder) {
  if (int code = fault_(Call::make_folder, folder)) return code;
  return real_.make_folder(folder);
}

int FaultyFileSystem::remove_all(const std::filesystem::path& path) {
  if (int code = fault_(Call::remove_all, path)) return code;
  return real_.remove_all(path);
}

int FaultyFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The callback sees only the source path of a rename.
  if (int code = fault_(Call::rename, from)) return code;
  return real_.rename(from, to);
}

int FaultyFileSystem::read_file(const std::filesystem::path& path, std::string& bytes) {
  if (int code = fault_(Call::read_file, path)) return code;
  return real_.read_file(path, bytes);
}

int FaultyFileSystem::open_for_writing(const std::filesystem::path& path, int& handle) {
  if (int code = fault_(Call::open, path)) return code;
  int code = real_.open_for_writing(path, handle);
  // The handle is recorded only on success, so a failed open adds nothing to `open_files`.
  if (code == 0) remember(handle, path);
  return code;
}

int FaultyFileSystem::create_file(const std::filesystem::path& path, int& handle) {
  if (int code = fault_(Call::create, path)) return code;
  int code = real_.create_file(path, handle);
  if (code == 0) remember(handle, path);
  return code;
}

void FaultyFileSystem::remember(int handle, const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  open_[handle] = path;
}

int FaultyFileSystem::flush_folder(const std::filesystem::path& folder) {
  if (int code = fault_(Call::flush_folder, folder)) return code;
  return real_.flush_folder(folder);
}

std::filesystem::path FaultyFileSystem::path_of(int handle) {
  std::lock_guard lock(mutex_);
  // With `operator[]`, a handle that was never recorded yields an empty path and adds an entry to
  // `open_`.
  return open_[handle];
}

int FaultyFileSystem::write(int handle, const char* data, std::size_t size, std::size_t& written) {
  if (int code = fault_(Call::write, path_of(handle))) {
    // `written` is zeroed for every faulted write, whatever the answer.
    written = 0;
    // `accepts_nothing` (-1) becomes success with zero bytes written; any other nonzero answer is
    // returned as the error.
    return code == accepts_nothing ? 0 : code;
  }
  return real_.write(handle, data, size, written);
}

int FaultyFileSystem::flush(int handle) {
  if (int code = fault_(Call::flush, path_of(handle))) return code;
  return real_.flush(handle);
}

int FaultyFileSystem::plain_flush(int handle) {
  if (int code = fault_(Call::plain_flush, path_of(handle))) return code;
  return real_.plain_flush(handle);
}

std::size_t FaultyFileSystem::open_files() {
  std::lock_guard lock(mutex_);
  return open_.size();
}

void FaultyFileSystem::close(int handle) {
  {
    std::lock_guard lock(mutex_);
    // The record is erased under the lock, and the real close runs after the lock is released.
    open_.erase(handle);
  }
  real_.close(handle);
}

}  // namespace tessaline::storage::testing
