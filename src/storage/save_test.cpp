/*
 * Tests `store_book` against a temporary manuscript folder: the layout of a revision, pruning to
 * the twenty newest, refusal of a mismatched revision or a bad id, repair of leftovers, and
 * injected file-system faults. The fixture keeps the revision the next save must name and updates
 * it from each reply. `FaultyFileSystem` wrappers record calls, interrupt them or fail them. A
 * parameterized suite fails one step at a time and checks that the saved book survives and that
 * the next save succeeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "storage/book_loader.h"
#include "storage/book_reader.h"
#include "storage/book_saver.h"
#include "storage/book_writer.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::read_file;
using testing::write_file;
using Call = FaultyFileSystem::Call;

// The exact reply `store_book` gives when the revision passed is not the saved one, whether older
// or newer.
constexpr const char* another_window =
    "Another window has saved this book. Keep this window open and copy your unsaved text before reopening.";

// Direct entries by name only, so tests compare whole layouts by set equality without caring about
// order.
std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class Save : public ::testing::Test {
 protected:
  // Saves `book` at the current revision and returns the reply.
  Book save(Book book) {
    book.revision = revision;
    Outcome<Book> stored = store_book(folder, std::move(book));
    EXPECT_TRUE(stored) << stored.error();
    // On failure the tracked revision stays unchanged and an empty book comes back, so a failed
    // save shows up as a test failure and later steps still run.
    revision = stored ? stored.value().revision : revision;
    return stored ? stored.value() : Book{};
  }

  testing::TempFolder temp;
  fs::path folder = temp.path() / "data" / "manuscript";
  std::uint64_t revision = 0;
};

TEST_F(Save, FirstSaveMakesRevisionOneWithChapterFilesAndAnEmptiedBookFile) {
  Book reply = save(testing::sample_book());
  Book expected = testing::sample_book();
  expected.revision = 1;
  EXPECT_EQ(reply, expected);
  EXPECT_EQ(read_file(folder / "CURRENT"), "1");
  EXPECT_EQ(entries(folder), (std::set<std::string>{"CURRENT", "revision-1"}));
  fs::path revision_folder = folder / "revision-1";
  EXPECT_EQ(entries(revision_folder),
            (std::set<std::string>{"books", "ch-1.md", "ch-2.md", "deleted", "workspace-scribbles.json"}));
  EXPECT_EQ(read_file(revision_folder / "ch-1.md"), "# Morning\n\nThe sea was *grey*.");
  EXPECT_EQ(read_file(revision_folder / "deleted/old-3.md"), "Gone — but kept.");
  EXPECT_EQ(read_file(revision_folder / "books/book-2/ch-1.md"), "Another book's text.");
  // The book file keeps the book's structure but not its text: every content is empty on disk,
  // because the text lives in the .md files that loading reads back in.
  Book on_disk = book_from_text(read_file(revision_folder / "workspace-scribbles.json")).value();
  EXPECT_TRUE(on_disk.chapters[0].content.empty() && on_disk.deleted_chapters[0].content.empty() &&
              on_disk.other_books[0].chapters[0].content.empty());
  EXPECT_EQ(on_disk.revision, 1u);
  EXPECT_EQ(*load_saved_book(folder).value(), expected);
}

TEST_F(Save, BookWithoutDeletedChaptersGetsNoDeletedFolder) {
  save(testing::one_chapter_book("text"));
  EXPECT_FALSE(fs::exists(folder / "revision-1/deleted"));
  EXPECT_FALSE(fs::exists(folder / "revision-1/books"));
}

TEST_F(Save, KeepsTheTwentyNewestRevisions) {
  for (int i = 1; i <= 25; ++i) {
    save(testing::one_chapter_book("text " + std::to_string(i)));
    // After the twentieth save revision-1 still exists, and the twenty-first save removes it, so
    // no more than twenty revisions remain.
    if (i == 20 || i == 21) {
      EXPECT_EQ(fs::exists(folder / "revision-1"), i == 20);
    }
  }
  std::set<std::string> expected{"CURRENT"};
  // Twenty-five saves with twenty kept leaves revision-6 through revision-25.
  for (int n = 6; n <= 25; ++n) expected.insert("revision-" + std::to_string(n));
  EXPECT_EQ(entries(folder), expected);
  EXPECT_EQ(load_saved_book(folder).value()->chapters[0].content, "text 25");
}

TEST_F(Save, PrunesByTheNumberInTheName) {
  save(testing::one_chapter_book(""));
  // With 27 as the newest, the kept window is 8 through 27. The test expects "revision-007" and
  // "revision-+3" to go along with revision-0 and revision-1, revision-8 to stay at the window's
  // edge, and names without digits to be left alone.
  for (const char* name : {"revision-0", "revision-007", "revision-+3", "revision-abc", "revision-", "revision-8"}) {
    fs::create_directories(folder / name);
  }
  for (int i = 0; i < 26; ++i) save(testing::one_chapter_book(""));  // the newest is 27
  std::set<std::string> left = entries(folder);
  for (const char* removed : {"revision-0", "revision-007", "revision-+3", "revision-1"}) EXPECT_FALSE(left.contains(removed));
  for (const char* kept : {"revision-abc", "revision-", "revision-8", "revision-27"}) EXPECT_TRUE(left.contains(kept)) << kept;
}

TEST_F(Save, RefusesAnOutdatedOrNewerRevisionAndChangesNothing) {
  save(testing::one_chapter_book("saved"));
  save(testing::one_chapter_book("saved again"));
  // Revision 1 is older than the saved 2 and revision 3 is ahead of it. Both get the same refusal,
  // and the folder is left as it was.
  for (std::uint64_t wrong : {1, 3}) {
    Outcome<Book> stored = store_book(folder, testing::one_chapter_book("stale", wrong));
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error(), another_window);
  }
  EXPECT_EQ(entries(folder), (std::set<std::string>{"CURRENT", "revision-1", "revision-2"}));
  EXPECT_EQ(load_saved_book(folder).value()->chapters[0].content, "saved again");
}

TEST_F(Save, ChecksIdentifiersBeforeTouchingTheDisk) {
  Book book = testing::one_chapter_book("");
  book.chapters[0].id = "../escape";
  book.active_id = "../escape";
  Outcome<Book> stored = store_book(folder, book);
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), "The book has invalid chapter information.");
  // When an id like "../escape" is refused, not even the parent "data" folder is created.
  EXPECT_FALSE(fs::exists(temp.path() / "data"));
}

TEST_F(Save, PassesOnAnUnreadableSavedState) {
  save(testing::one_chapter_book(""));
  // A pointer whose text is not a number stops the save with an error that says the revisions were
  // kept.
  write_file(folder / "CURRENT", "one");
  Outcome<Book> stored = store_book(folder, testing::one_chapter_book("", 1));
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), "The save pointer is damaged. Your recovery copies have been kept.");
}

TEST_F(Save, RebuildsALeftoverStagingFolderAndAStaleRevision) {
  save(testing::one_chapter_book("one"));
  write_file(folder / "pending/junk.md", "half a save");
  write_file(folder / "revision-2/c1.md", "stale");
  write_file(folder / "revision-2/stray.md", "stale");
  write_file(folder / "CURRENT.tmp", "99");
  save(testing::one_chapter_book("two"));
  // The leftover staging folder and "CURRENT.tmp" are gone, and the stale revision-2 is rebuilt
  // whole, so its stray.md does not survive.
  EXPECT_EQ(entries(folder), (std::set<std::string>{"CURRENT", "revision-1", "revision-2"}));
  EXPECT_EQ(entries(folder / "revision-2"), (std::set<std::string>{"c1.md", "workspace-scribbles.json"}));
  EXPECT_EQ(load_saved_book(folder).value()->chapters[0].content, "two");
}

TEST_F(Save, StopsAtTheLargestRevision) {
  save(testing::one_chapter_book(""));
  std::string book_file = read_file(folder / "revision-1/workspace-scribbles.json");
  // 13 is the length of `"revision": 1`, so the whole field is replaced with the largest 64-bit
  // value.
  book_file.replace(book_file.find("\"revision\": 1"), 13, "\"revision\": 18446744073709551615");
  write_file(folder / "revision-18446744073709551615/workspace-scribbles.json", book_file);
  write_file(folder / "revision-18446744073709551615/c1.md", "");
  write_file(folder / "CURRENT", "18446744073709551615");
  Outcome<Book> stored = store_book(folder, testing::one_chapter_book("", std::numeric_limits<std::uint64_t>::max()));
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), "Save revision limit reached");
  // No revision can follow the maximum, and the refusal comes before any staging folder is made.
  EXPECT_FALSE(fs::exists(folder / "pending"));
}

TEST_F(Save, SameRevisionWithOneWriterThread) {
  Book book = testing::sample_book();
  // The loaded book must equal the input at revision 1, the same result a save with default
  // options gives.
  Outcome<Book> stored = store_book(posix_file_system(), folder, book, SaveOptions{1});
  ASSERT_TRUE(stored) << stored.error();
  book.revision = 1;
  EXPECT_EQ(*load_saved_book(folder).value(), book);
}

TEST_F(Save, RepeatsInterruptedWritesAndFlushes) {
  std::mutex mutex;
  std::set<std::pair<Call, fs::path>> interrupted;
  FaultyFileSystem fs([&](Call call, const fs::path& path) {
    std::lock_guard lock(mutex);
    // Each distinct write or flush of a path fails once with EINTR and succeeds when repeated. The
    // mutex guards the set because calls may come from several writer threads.
    bool first = (call == Call::write || call == Call::flush) && interrupted.insert({call, path}).second;
    return first ? EINTR : 0;
  });
  Outcome<Book> stored = store_book(fs, folder, testing::sample_book());
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(load_saved_book(folder).value()->chapters[0].content, "# Morning\n\nThe sea was *grey*.");
}

TEST_F(Save, FlushesEveryFileBeforeItsFolderOrPointerIsRenamed) {
  std::mutex mutex;
  std::vector<std::pair<Call, fs::path>> calls;
  FaultyFileSystem fs([&](Call call, const fs::path& path) {
    std::lock_guard lock(mutex);
    calls.emplace_back(call, path);
    return 0;
  });
  ASSERT_TRUE(store_book(fs, folder, testing::sample_book()));
  auto position = [&](Call call, const fs::path& path) {
    // Index of the first matching call, or -1 if the call never happened.
    auto at = std::find(calls.begin(), calls.end(), std::pair{call, path});
    return at == calls.end() ? -1 : at - calls.begin();
  };
  long renamed = position(Call::rename, folder / "pending");
  ASSERT_GE(renamed, 0);
  int files = 0;
  for (const auto& [call, path] : calls) {
    if (call != Call::open && call != Call::create) continue;
    ++files;
    long flushed = position(Call::flush, path);
    EXPECT_GE(flushed, 0) << path << " was never flushed";
    // Every opened or created file must be flushed before the staging folder is renamed, except
    // the pointer's staging file, which only has to be flushed before its own rename.
    EXPECT_LT(flushed, path.filename() == "CURRENT.tmp" ? position(Call::rename, path) : renamed) << path;
  }
  EXPECT_EQ(files, 6);  // four chapter files, the book file and the pointer
  // No file handle may remain open once the save returns.
  EXPECT_EQ(fs.open_files(), 0u);
}

// Once the pointer names the new revision the save has been made, even if the pointer's
// folder cannot be flushed; but no older revision is removed while the new one may be lost.
TEST_F(Save, KeepsOlderRevisionsWhenThePointerCannotBeMadeDurable) {
  for (int i = 0; i < 20; ++i) save(testing::one_chapter_book("text"));
  int folder_flushes = 0;
  FaultyFileSystem fs([&](Call call, const fs::path& path) {
    // Only the second flush of the manuscript folder in this save fails. The save still succeeds
    // and the pointer reads 21, but revision-1, which pruning would otherwise remove, stays.
    return call == Call::flush_folder && path == folder && ++folder_flushes == 2 ? EIO : 0;
  });
  Outcome<Book> stored = store_book(fs, folder, testing::one_chapter_book("text", 20));
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(read_file(folder / "CURRENT"), "21");
  EXPECT_TRUE(fs::exists(folder / "revision-1"));
  // This save went through `fs` rather than `save`, so the fixture's revision is set by hand.
  revision = 21;
  save(testing::one_chapter_book("text"));
  EXPECT_FALSE(fs::exists(folder / "revision-1")) << "the next save prunes again";
}

// Whatever a leftover "CURRENT.tmp" is, the pointer is a new file of its own, and nothing
// outside the folder is written.
TEST_F(Save, WritesTheNextPointerAsANewFileWhateverIsLeftInItsPlace) {
  fs::path outside = temp.path() / "outside.txt";
  // Four leftovers at "CURRENT.tmp": a link to a file outside the folder, a link to nothing, a
  // non-empty folder, and a plain file holding an old number.
  const std::function<void(const fs::path&)> leftovers[] = {
      [&](const fs::path& at) { fs::create_symlink(outside, at); },
      [&](const fs::path& at) { fs::create_symlink(temp.path() / "nowhere", at); },
      [&](const fs::path& at) { write_file(at / "inside", "x"); },
      [&](const fs::path& at) { write_file(at, "7"); },
  };
  fs::create_directories(folder);
  for (const auto& leave : leftovers) {
    write_file(outside, "the writer's own file");
    leave(folder / "CURRENT.tmp");
    save(testing::one_chapter_book("text"));
    EXPECT_EQ(read_file(outside), "the writer's own file");
    // `symlink_status` looks at the entry itself, so a "CURRENT" that was a link would fail here
    // even if it pointed at a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "CURRENT")));
    EXPECT_EQ(read_file(folder / "CURRENT"), std::to_string(revision));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "CURRENT.tmp")));
  }
}

TEST_F(Save, ClosesAFileWhoseWriteFailed) {
  // Every write fails with EIO, and the failed save must still close each file it opened.
  FaultyFileSystem fs([](Call call, const fs::path&) { return call == Call::write ? EIO : 0; });
  ASSERT_FALSE(store_book(fs, folder, testing::sample_book()));
  EXPECT_EQ(fs.open_files(), 0u);
}

// One injected fault: the kind of call, the final path component it hits, the errno returned, and
// the exact message `store_book` must then answer with.
struct StepFault {
  std::string label;
  Call call;
  std::string file_name;  // the last part of the path the fault hits
  int code;
  std::string expected;
};

class FailedSave : public Save, public ::testing::WithParamInterface<StepFault> {};

// Whatever step fails, the pointer still names the last good revision, and the next save mends the rest.
TEST_P(FailedSave, LeavesTheSavedBookAndLetsTheNextSaveSucceed) {
  Book first = save(testing::sample_book());
  // Leftovers for later steps to remove: an old staging folder, and a stale revision-2 at the
  // number this save will use, so the removal faults have something to hit.
  write_file(folder / "pending/old.md", "");
  write_file(folder / "revision-2/old.md", "");
  const StepFault& step = GetParam();
  FaultyFileSystem fs([&](Call call, const fs::path& path) {
    // Matching on the final component means a fault on "pending" hits the staging folder itself,
    // not the files written inside it.
    return call == step.call && path.filename() == step.file_name ? step.code : 0;
  });
  Book changed = testing::sample_book();
  changed.chapters[0].content = "rewritten";
  changed.revision = 1;
  Outcome<Book> stored = store_book(fs, folder, changed);
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), step.expected);
  // The failed save must leave the pointer on revision 1 with the first book whole.
  EXPECT_EQ(*load_saved_book(folder).value(), first);
  // The retry runs on the plain file system with the same revision 1, so it passes only if the
  // failed attempt left nothing in its way.
  Outcome<Book> retried = store_book(folder, changed);
  ASSERT_TRUE(retried) << retried.error();
  EXPECT_EQ(load_saved_book(folder).value()->chapters[0].content, "rewritten");
}

// The saver reports an OS error as its description followed by the code.
constexpr const char* full_disk = "No space left on device (os error 28)";

// "a write that takes nothing" ends the save with "failed to write whole buffer" rather than an OS
// error, and "flushing the new revision's name" is the manuscript folder's own flush after the
// staging folder is renamed.
INSTANTIATE_TEST_SUITE_P(Steps, FailedSave, ::testing::Values(
    StepFault{"removing the old staging folder", Call::remove_all, "pending", EBUSY, "Device or resource busy (os error 16)"},
    StepFault{"creating the staging folder", Call::make_folder, "pending", ENOSPC, full_disk},
    StepFault{"creating a chapter file", Call::open, "ch-2.md", EMFILE, "Too many open files (os error 24)"},
    StepFault{"writing a deleted chapter", Call::write, "old-3.md", ENOSPC, full_disk},
    StepFault{"a write that takes nothing", Call::write, "ch-1.md", FaultyFileSystem::accepts_nothing,
              "failed to write whole buffer"},
    StepFault{"flushing the book file", Call::flush, "workspace-scribbles.json", EIO, "Input/output error (os error 5)"},
    StepFault{"flushing the staging folder", Call::flush_folder, "pending", EIO, "Input/output error (os error 5)"},
    StepFault{"flushing the new revision's name", Call::flush_folder, "manuscript", EIO,
              "Input/output error (os error 5)"},
    StepFault{"removing a stale revision", Call::remove_all, "revision-2", EACCES, "Permission denied (os error 13)"},
    StepFault{"renaming the staging folder", Call::rename, "pending", EXDEV, "Invalid cross-device link (os error 18)"},
    StepFault{"writing the next pointer", Call::write, "CURRENT.tmp", ENOSPC, full_disk},
    StepFault{"replacing the pointer", Call::rename, "CURRENT.tmp", EROFS, "Read-only file system (os error 30)"}),
    testing::label_name<StepFault>);

}  // namespace
}  // namespace tessaline::storage
