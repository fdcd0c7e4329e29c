/*
 * Imports a manuscript under the manuscript lock. The book and the source file are checked first,
 * and the saved revision must equal the book's. Then the source bytes are written durably into a
 * fresh numbered folder under imports, and only after that folder is flushed is the book stored.
 * The backup folder's name joins the clock's instant, written as one decimal count of nanoseconds,
 * with an attempt number that steps past names already taken. Both public overloads hand the work
 * to import_locked with the lock held; the shorter one uses the POSIX file system and the system
 * clock.
 */
#include "storage/import_backup.h"

#include <cerrno>
#include <ctime>
#include <string>

#include "storage/book_loader.h"
#include "storage/book_validation.h"
#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"
#include "storage/manuscript_lock.h"

namespace tessaline::storage {
namespace {

constexpr const char* bad_name_text = "The import filename must be a Word, Markdown or text filename.";

// ASCII lower-casing decides this as full Unicode lower-casing would: no character outside
// ASCII lower-cases to a letter of "docx", "md" or "txt".
bool has_accepted_extension(std::string_view file_name) {
  // Only the bytes A to Z are changed, and every other byte is kept, so "Novel.DOCX" becomes
  // "novel.docx".
  std::string lower(file_name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // The dot is part of each suffix, so "a.docxx" and "a.txt.pdf" fail while a name that is only
  // ".txt" passes.
  for (std::string_view extension : {".docx", ".md", ".txt"}) {
    if (std::string_view(lower).ends_with(extension)) return true;
  }
  return false;
}

Status check_source(std::string_view file_name, std::span<const std::uint8_t> source) {
  // Size is checked before the name, so an empty source reports the size text even when the name
  // is also bad.
  if (source.empty() || source.size() > largest_import) return fail("Choose a manuscript between 1 byte and 10 MB.");
  // A separator in the name would let the file land outside its own backup folder.
  if (file_name.empty() || file_name.find_first_of("/\\") != std::string_view::npos) return fail(bad_name_text);
  if (!has_accepted_extension(file_name)) return fail(bad_name_text);
  return Done{};
}

// seconds × 10^9 + nanoseconds in decimal, exactly, however large the seconds.
Outcome<std::string> backup_instant(const WallClock& clock) {
  WallTime now = clock();
  if (now.seconds < 0) return fail("second time provided was later than self");
  // With seconds at zero the nanoseconds stand alone, unpadded: {0, 42} gives "42".
  if (now.seconds == 0) return std::to_string(now.nanoseconds);
  std::string nanos = std::to_string(now.nanoseconds);
  // The nanoseconds are padded to nine digits: {1700000000, 5} gives "1700000000" + "00000000" +
  // "5". Joining strings avoids the 64-bit overflow that seconds × 10^9 could reach.
  return std::to_string(now.seconds) + std::string(9 - nanos.size(), '0') + nanos;
}

Outcome<std::filesystem::path> make_backup_folder(FileSystem& fs, const std::filesystem::path& imports,
                                                  const std::string& instant) {
  // Names run from "-0" to "-99". EEXIST moves on to the next number, and any other error ends the
  // search at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path folder = imports / ("source-" + instant + "-" + std::to_string(attempt));
    int code = fs.make_folder(folder);
    if (code == 0) {
      // Flushing imports makes the new folder's entry durable before a file is written into it.
      if (Status flushed = flush_folder(fs, imports); !flushed) return fail(flushed.error());
      return folder;
    }
    if (code != EEXIST) return fail(os_error_text(code));
  }
  return fail("Could not allocate an original-file backup folder.");
}

Outcome<Book> import_locked(FileSystem& fs, const WallClock& clock, ManuscriptLock& lock,
                            const std::filesystem::path& folder, std::string_view file_name,
                            std::span<const std::uint8_t> source, Book book) {
  if (Status valid = validate_book_ids(book); !valid) return fail(valid.error());
  if (Status checked = check_source(file_name, source); !checked) return fail(checked.error());
  Outcome<std::optional<Book>> saved = load_saved_book_locked(fs, folder);
  if (!saved) return fail(saved.error());
  // A manuscript with no saved book counts as revision 0, so the first import must carry revision
  // 0.
  std::uint64_t saved_revision = saved.value() ? saved.value()->revision : 0;
  if (saved_revision != book.revision) return fail("The book changed before importing. Please try again.");

  std::filesystem::path imports = folder / imports_name;
  if (Status created = create_folder_all_durably(fs, imports); !created) return fail(created.error());
  lock.hold_folder();
  Outcome<std::string> instant = backup_instant(clock);
  if (!instant) return fail(instant.error());
  Outcome<std::filesystem::path> backup = make_backup_folder(fs, imports, instant.value());
  if (!backup) return fail(backup.error());
  std::string_view bytes(reinterpret_cast<const char*>(source.data()), source.size());
  if (Status written = write_file_durably(fs, backup.value() / file_name, bytes); !written) {
    return fail(written.error());
  }
  // The backup is durable before the library that came from it.
  if (Status flushed = flush_folder(fs, backup.value()); !flushed) return fail(flushed.error());
  // The same lock carries on into the save. Every earlier failure returns before this line, so a
  // failed backup leaves the stored library untouched.
  return store_book_locked(fs, lock, folder, std::move(book));
}

}  // namespace

WallTime system_wall_time() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // tv_nsec is below 10^9, so it fits the 32-bit field.
  return {static_cast<std::int64_t>(now.tv_sec), static_cast<std::uint32_t>(now.tv_nsec)};
}

Outcome<Book> import_book(FileSystem& fs, const WallClock& clock, const std::filesystem::path& folder,
                          std::string_view file_name, std::span<const std::uint8_t> source, Book book) {
  // The lock object lives until import_locked returns, which covers both the checks and the save.
  ManuscriptLock lock(folder);
  return import_locked(fs, clock, lock, folder, file_name, source, std::move(book));
}

Outcome<Book> import_book(const std::filesystem::path& folder, std::string_view file_name,
                          std::span<const std::uint8_t> source, Book book) {
  return import_book(posix_file_system(), system_wall_time, folder, file_name, source, std::move(book));
}

}  // namespace tessaline::storage
