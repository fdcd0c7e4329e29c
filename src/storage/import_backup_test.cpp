/*
 * Tests import_book on the real POSIX file system with a fixed clock, so backup folder names are
 * known in advance. The cases cover a successful import, the order and wording of each refusal,
 * how backups are numbered within one instant, and how the instant is written in decimal. They
 * also check that a refused check or a failed backup leaves both the imports folder and the saved
 * book as they were. The fixture's outcome turns a result into "ok" or its error text, and backups
 * lists the entries under imports.
 */
#include "storage/import_backup.h"

#include <gtest/gtest.h>

#include <set>

#include "storage/book_loader.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

constexpr const char* size_text = "Choose a manuscript between 1 byte and 10 MB.";
constexpr const char* name_text = "The import filename must be a Word, Markdown or text filename.";

// {1700000000, 5} becomes the folder instant "1700000000000000005".
WallTime fixed_time() { return {1700000000, 5}; }

class Import : public ::testing::Test {
 protected:
  Outcome<Book> import(std::string_view name, const std::vector<std::uint8_t>& source, Book book,
                       const WallClock& clock = fixed_time) {
    return import_book(posix_file_system(), clock, folder, name, source, std::move(book));
  }
  std::string outcome(std::string_view name, const std::vector<std::uint8_t>& source, Book book) {
    Outcome<Book> imported = import(name, source, std::move(book));
    return imported ? "ok" : imported.error();
  }
  // An absent imports folder gives an empty set, so a refused import can be compared without a
  // special case.
  std::set<std::string> backups() {
    std::set<std::string> names;
    if (!fs::exists(folder / "imports")) return names;
    for (const auto& entry : fs::directory_iterator(folder / "imports")) names.insert(entry.path().filename().string());
    return names;
  }

  testing::TempFolder temp;
  fs::path folder = temp.path() / "manuscript";
  std::vector<std::uint8_t> bytes{'#', ' ', 'H', 'i'};
};

TEST_F(Import, KeepsTheFileUnderItsNameThenSavesTheBook) {
  Outcome<Book> imported = import("Novel.DOCX", bytes, testing::sample_book());
  ASSERT_TRUE(imported) << imported.error();
  // The sample book carries revision 0, which matches no saved book, and it comes back stored as
  // revision 1.
  EXPECT_EQ(imported.value().revision, 1u);
  EXPECT_EQ(backups(), (std::set<std::string>{"source-1700000000000000005-0"}));
  // The backup keeps the name exactly as given, capitals included.
  EXPECT_EQ(read_file(folder / "imports/source-1700000000000000005-0/Novel.DOCX"), "# Hi");
  EXPECT_EQ(load_saved_book(folder).value()->title, "The Long Tide");
}

TEST_F(Import, ChecksInOrderBookThenSizeThenName) {
  Book bad = testing::sample_book();
  bad.id = "";
  // The empty identifier is reported before the empty name or the empty source is looked at.
  EXPECT_EQ(outcome("", {}, bad), "The book identifier is invalid.");
  // The source is empty, so the size text wins over the bad name "a/b.pdf".
  EXPECT_EQ(outcome("a/b.pdf", {}, testing::sample_book()), size_text);
  EXPECT_EQ(outcome("a.pdf", std::vector<std::uint8_t>(largest_import + 1, 'x'), testing::sample_book()), size_text);
  // None of these refusals leaves the manuscript folder behind.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Import, AcceptsWordMarkdownAndTextNamesOnly) {
  for (const char* name : {"a.doc", "a.docxx", "a.m", "a.tx", "a.txt.pdf", "a/b.txt", "a\\b.txt", ""}) {
    EXPECT_EQ(outcome(name, bytes, testing::sample_book()), name_text) << name;
  }
  EXPECT_FALSE(fs::exists(folder));
  std::uint64_t revision = 0;
  // Each successful import stores one more revision, so each book carries the revision the
  // previous one left: 0, 1, then 2.
  for (const char* name : {"Draft.Md", ".txt", "book.docx"}) {
    Book book = testing::sample_book();
    book.revision = revision++;
    EXPECT_EQ(outcome(name, bytes, book), "ok") << name;
  }
}

TEST_F(Import, TakesTheLargestManuscript) {
  // The limit is inclusive: exactly largest_import bytes are taken.
  Outcome<Book> imported = import("big.txt", std::vector<std::uint8_t>(largest_import, 'x'), testing::sample_book());
  ASSERT_TRUE(imported) << imported.error();
  EXPECT_EQ(fs::file_size(folder / "imports/source-1700000000000000005-0/big.txt"), largest_import);
}

TEST_F(Import, RefusesAnOutdatedBookBeforeWritingABackup) {
  // Revision 3 against no saved book, which counts as 0, is refused before imports is created.
  EXPECT_EQ(outcome("a.md", bytes, testing::one_chapter_book("", 3)), "The book changed before importing. Please try again.");
  EXPECT_FALSE(fs::exists(folder / "imports"));
}

TEST_F(Import, PassesOnAnUnreadableSavedState) {
  // A revision folder with no save pointer makes the loader fail, and its text is passed on word
  // for word before any backup exists.
  testing::write_file(folder / "revision-2/c1.md", "text");
  EXPECT_EQ(outcome("a.md", bytes, testing::sample_book()),
            "Saved drafts exist but their save pointer is missing. Your files have been kept; restore the pointer "
            "from a backup before continuing.");
  EXPECT_FALSE(fs::exists(folder / "imports"));
}

TEST_F(Import, NumbersBackupsWithinOneInstant) {
  ASSERT_TRUE(import("a.md", bytes, testing::one_chapter_book("", 0)));
  ASSERT_TRUE(import("a.md", bytes, testing::one_chapter_book("", 1)));
  EXPECT_EQ(backups(), (std::set<std::string>{"source-1700000000000000005-0", "source-1700000000000000005-1"}));
  // Folders "-2" to "-99" join the two real backups, so all 100 names are taken. The third import
  // fails, and the saved book stays at the revision 2 from the second import.
  for (int attempt = 2; attempt < 100; ++attempt) {
    fs::create_directories(folder / "imports" / ("source-1700000000000000005-" + std::to_string(attempt)));
  }
  EXPECT_EQ(outcome("a.md", bytes, testing::one_chapter_book("", 2)), "Could not allocate an original-file backup folder.");
  EXPECT_EQ(load_saved_book(folder).value()->revision, 2u);
}

TEST_F(Import, WritesTheWholeInstantAndRefusesAClockBefore1970) {
  ASSERT_TRUE(import("a.md", bytes, testing::sample_book(), [] { return WallTime{0, 42}; }));
  // 40000000000 seconds gives "40000000000000000007", larger than any 64-bit unsigned count of
  // nanoseconds.
  ASSERT_TRUE(import("a.md", bytes, testing::one_chapter_book("", 1), [] { return WallTime{40000000000, 7}; }));
  EXPECT_EQ(backups(), (std::set<std::string>{"source-42-0", "source-40000000000000000007-0"}));
  // The revision is right, but the clock before 1970 fails the import before any backup folder is
  // made.
  Outcome<Book> early = import("a.md", bytes, testing::one_chapter_book("", 2), [] { return WallTime{-1, 0}; });
  ASSERT_FALSE(early);
  EXPECT_EQ(early.error(), "second time provided was later than self");
}

TEST_F(Import, AFailedBackupLeavesTheLibraryAsItWas) {
  ASSERT_TRUE(import("a.md", bytes, testing::one_chapter_book("kept", 0)));
  // ENOSPC is answered only for writes whose path ends in "b.md"; every other call succeeds.
  testing::FaultyFileSystem fs([](auto call, const fs::path& path) {
    return call == testing::FaultyFileSystem::Call::write && path.filename() == "b.md" ? ENOSPC : 0;
  });
  Outcome<Book> imported = import_book(fs, [] { return WallTime{1, 0}; }, folder, "b.md", bytes,
                                       testing::one_chapter_book("new", 1));
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error(), "No space left on device (os error 28)");
  EXPECT_EQ(load_saved_book(folder).value()->chapters[0].content, "kept");
}

TEST_F(Import, ANameWithANulByteIsRefusedByTheFileSystem) {
  // The NUL byte passes check_source, since there is no separator and the name ends in ".md". The
  // file system then answers EINVAL, and nothing named "a" appears.
  Outcome<Book> imported = import(std::string_view("a\0b.md", 6), bytes, testing::sample_book());
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error(), "Invalid argument (os error 22)");
  EXPECT_FALSE(fs::exists(folder / "imports/source-1700000000000000005-0/a"));
}

}  // namespace
}  // namespace tessaline::storage
