/*
 * Reads the saved book back from a manuscript folder. When the save pointer file exists, the
 * revision folder it names is read. When it does not, the folder's listing is checked for drafts
 * and settle_unpointed_drafts decides whether they were published, cleared or kept. Published
 * drafts are then read through the pointer, cleared or absent drafts mean no book yet, and kept
 * drafts give a fault. load_saved_book_locked assumes the caller already holds the manuscript
 * lock, while both load_saved_book overloads take the lock for the length of the read.
 */
#include "storage/book_loader.h"

#include <algorithm>

#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"
#include "storage/manuscript_lock.h"
#include "storage/revision_reader.h"
#include "storage/unpointed_drafts.h"

namespace tessaline::storage {
namespace {

// Returned when settling keeps the drafts. The drafts are left on disk untouched.
constexpr const char* missing_pointer_text =
    "Saved drafts exist but their save pointer is missing. Your files have been kept; restore the pointer "
    "from a backup before continuing.";

// The pointer names one revision folder, and its number is passed along so the revision read can
// check it.
Outcome<std::optional<Book>> load_from_pointer(FileSystem& fs, const std::filesystem::path& folder) {
  Outcome<std::string> pointer_text = read_text_file(fs, folder / pointer_name);
  if (!pointer_text) return fail(pointer_text.error());
  std::optional<std::uint64_t> pointer = parse_save_pointer(pointer_text.value());
  // A pointer file that exists but does not parse faults rather than falling back to an older
  // revision.
  if (!pointer) return fail("The save pointer is damaged. Your recovery copies have been kept.");
  Outcome<Book> book = read_revision(fs, folder / revision_folder_name(*pointer), *pointer);
  if (!book) return fail(book.error());
  return std::optional<Book>(std::move(book).value());
}

// Without a pointer, a folder is new (no book yet), or holds the drafts of a first save that
// was cut short, or drafts nobody names.
Outcome<std::optional<Book>> load_without_pointer(FileSystem& fs, const std::filesystem::path& folder) {
  // A folder that does not exist yet means no book has been saved, which is not a fault.
  if (!fs.exists(folder)) return std::optional<Book>{};
  std::vector<std::string> names;
  if (int code = fs.list(folder, names); code != 0) return fail(os_error_text(code));
  // Only draft entries matter; a folder holding anything else means no book yet.
  if (std::ranges::none_of(names, is_draft_name)) return std::optional<Book>{};
  Outcome<Drafts> settled = settle_unpointed_drafts(fs, folder, names);
  if (!settled) return fail(settled.error());
  switch (settled.value()) {
    // Settling has published a pointer, so the pointer file is read again as for any saved book.
    case Drafts::published: return load_from_pointer(fs, folder);
    case Drafts::cleared: return std::optional<Book>{};
    case Drafts::kept: break;
  }
  return fail(missing_pointer_text);
}

}  // namespace

Outcome<std::optional<Book>> load_saved_book_locked(FileSystem& fs, const std::filesystem::path& folder) {
  // The pointer file's presence alone picks the path. Its contents are checked only in
  // load_from_pointer.
  if (!fs.exists(folder / pointer_name)) return load_without_pointer(fs, folder);
  return load_from_pointer(fs, folder);
}

Outcome<std::optional<Book>> load_saved_book(FileSystem& fs, const std::filesystem::path& folder) {
  // The lock lives until the read returns.
  ManuscriptLock lock(folder);
  return load_saved_book_locked(fs, folder);
}

Outcome<std::optional<Book>> load_saved_book(const std::filesystem::path& folder) {
  return load_saved_book(posix_file_system(), folder);
}

}  // namespace tessaline::storage
