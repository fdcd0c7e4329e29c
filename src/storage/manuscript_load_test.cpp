/*
 * Checks load_saved_book against manuscript folders built by hand, comparing each result as a
 * short string: the error text, "book" with the loaded revision, or "nothing". write_revision lays
 * out a revision with chapter texts in their own .md files, the book file beside them and the
 * pointer naming it. ManuscriptStates cases must leave every entry of the folder as it was.
 * UnpointedDrafts cases start without a pointer; they check which entries remain and that a second
 * load agrees. Two more tests cover a file system whose listing fails and where the manuscript
 * folder is placed.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>

#include "storage/book_loader.h"
#include "storage/book_writer.h"
#include "storage/manuscript_folder.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

constexpr const char* missing_pointer =
    "Saved drafts exist but their save pointer is missing. Your files have been kept; restore the pointer from a "
    "backup before continuing.";
constexpr const char* damaged_pointer = "The save pointer is damaged. Your recovery copies have been kept.";
constexpr const char* no_such_file = "No such file or directory (os error 2)";

// A hand-made revision `n` of `book`, with the pointer naming it.
void write_revision(const fs::path& folder, Book book, std::uint64_t n) {
  // The book is taken by value, so setting its revision and blanking its texts here leaves the
  // caller's copy whole for later comparison.
  book.revision = n;
  fs::path revision = folder / ("revision-" + std::to_string(n));
  auto write_chapters = [](const fs::path& at, auto& chapters, auto& deleted) {
    // std::exchange writes each text to its own file and leaves the content empty, so the book
    // file written below carries no chapter text.
    for (auto& c : chapters) write_file(at / (c.id + ".md"), std::exchange(c.content, ""));
    for (auto& c : deleted) write_file(at / "deleted" / (c.id + ".md"), std::exchange(c.content, ""));
  };
  write_chapters(revision, book.chapters, book.deleted_chapters);
  for (Manuscript& other : book.other_books) {
    write_chapters(revision / "books" / other.id, other.chapters, other.deleted_chapters);
  }
  write_file(revision / "workspace-scribbles.json", write_book_file(book));
  // Each call rewrites the pointer, so it names the revision written last.
  write_file(folder / "CURRENT", std::to_string(n));
}

std::string load_outcome(const fs::path& folder) {
  Outcome<std::optional<Book>> loaded = load_saved_book(folder);
  if (!loaded) return loaded.error();
  return loaded.value() ? "book " + std::to_string(loaded.value()->revision) : "nothing";
}

class ManuscriptLoad : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  fs::path folder = temp.path() / "manuscript";
};

TEST_F(ManuscriptLoad, ReadsTheRevisionThePointerNamesWithItsChapterFiles) {
  Book book = testing::sample_book();
  write_revision(folder, book, 3);
  write_revision(folder, testing::one_chapter_book("older"), 2);
  // Revision 2 was written last and left the pointer at 2, so it is set back to 3 here.
  write_file(folder / "CURRENT", "3");
  Outcome<std::optional<Book>> loaded = load_saved_book(folder);
  ASSERT_TRUE(loaded) << loaded.error();
  book.revision = 3;
  EXPECT_EQ(*loaded.value(), book);
}

TEST_F(ManuscriptLoad, TakesChapterTextsFromTheirFilesNotFromTheBookFile) {
  write_revision(folder, testing::sample_book(), 1);
  std::string book_file = read_file(folder / "revision-1/workspace-scribbles.json");
  // Each chapter's entry in the book file reads "content": "" (13 bytes). Replacing the first with
  // "stale" shows the text comes from ch-1.md, while the other book's chapter comes from its own
  // file under books and the .bak file is ignored.
  write_file(folder / "revision-1/workspace-scribbles.json",
             book_file.replace(book_file.find(R"("content": "")"), 13, R"("content": "stale")"));
  write_file(folder / "revision-1/books/book-2/ch-1.md", "other book's own file");
  write_file(folder / "revision-1/ch-1.md.bak", "ignored");
  Outcome<std::optional<Book>> loaded = load_saved_book(folder);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value()->chapters[0].content, "# Morning\n\nThe sea was *grey*.");
  EXPECT_EQ(loaded.value()->other_books[0].chapters[0].content, "other book's own file");
}

struct FolderCase {
  std::string label;
  std::function<void(const fs::path&)> prepare;
  std::string expected;
};

class ManuscriptStates : public ManuscriptLoad, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ManuscriptStates, AnswerAsTheFolderHolds) {
  GetParam().prepare(folder);
  // Entries are counted recursively before and after loading, with -1 for a missing folder, so a
  // load that creates or removes anything fails the check.
  auto before = fs::exists(folder) ? std::distance(fs::recursive_directory_iterator(folder), {}) : -1;
  EXPECT_EQ(load_outcome(folder), GetParam().expected);
  auto after = fs::exists(folder) ? std::distance(fs::recursive_directory_iterator(folder), {}) : -1;
  EXPECT_EQ(before, after) << "loading changed the folder";
}

void saved(const fs::path& folder) { write_revision(folder, testing::one_chapter_book("text"), 1); }
auto with_pointer(std::string text) {
  // Saves revision 1 and then replaces the pointer's text, so only the pointer differs from a good
  // folder.
  return [text](const fs::path& f) { saved(f); write_file(f / "CURRENT", text); };
}

// A pointer may carry white space (Unicode spaces included) and a plus. A minus, a lone plus, a
// letter or a value past 2^64 - 1 makes it damaged. 18446744073709551615 parses and fails only
// because no such revision exists. Draft-like entries with no pointer are refused, and a folder
// holding only imports counts as empty.
INSTANTIATE_TEST_SUITE_P(Cases, ManuscriptStates, ::testing::Values(
    FolderCase{"no folder", [](const fs::path&) {}, "nothing"},
    FolderCase{"only imports", [](const fs::path& f) { fs::create_directories(f / "imports/source-1-0"); }, "nothing"},
    FolderCase{"empty folder", [](const fs::path& f) { fs::create_directories(f); }, "nothing"},
    FolderCase{"pending with text without pointer", [](const fs::path& f) { write_file(f / "pending/c1.md", "text"); },
               missing_pointer},
    FolderCase{"lettered revision without pointer", [](const fs::path& f) { fs::create_directories(f / "revision-ab"); },
               missing_pointer},
    FolderCase{"bare revision- file", [](const fs::path& f) { write_file(f / "revision-", ""); }, missing_pointer},
    FolderCase{"pointer with a line end", with_pointer("1\n"), "book 1"},
    FolderCase{"pointer with a plus", with_pointer("+1"), "book 1"},
    FolderCase{"pointer in Unicode spaces", with_pointer("\u3000 1\u00A0"), "book 1"},
    FolderCase{"pointer with a minus", with_pointer("-1"), damaged_pointer},
    FolderCase{"empty pointer", with_pointer(""), damaged_pointer},
    FolderCase{"lone plus", with_pointer("+"), damaged_pointer},
    FolderCase{"digits and a letter", with_pointer("1a"), damaged_pointer},
    FolderCase{"pointer overflow", with_pointer("18446744073709551616"), damaged_pointer},
    FolderCase{"largest pointer, no such revision", with_pointer("18446744073709551615"), no_such_file},
    FolderCase{"pointer not UTF-8", with_pointer("1\xff"), "stream did not contain valid UTF-8"},
    FolderCase{"pointer is a folder", [](const fs::path& f) { saved(f); fs::remove(f / "CURRENT"); fs::create_directories(f / "CURRENT"); },
               "Is a directory (os error 21)"},
    FolderCase{"only book.json",
               [](const fs::path& f) { saved(f); fs::rename(f / "revision-1/workspace-scribbles.json", f / "revision-1/book.json"); },
               "book 1"},
    FolderCase{"newest name wins over book.json",
               [](const fs::path& f) { saved(f); write_file(f / "revision-1/book.json", "not json"); }, "book 1"},
    FolderCase{"older name wins over book.json",
               [](const fs::path& f) {
                 saved(f);
                 // The oldest name is read ahead of a book.json that is not JSON, and the load
                 // still succeeds.
                 fs::rename(f / "revision-1/workspace-scribbles.json", f / "revision-1/workspace.json");
                 write_file(f / "revision-1/book.json", "not json");
               },
               "book 1"},
    FolderCase{"no book file", [](const fs::path& f) { saved(f); fs::remove(f / "revision-1/workspace-scribbles.json"); },
               no_such_file},
    FolderCase{"book file not JSON", [](const fs::path& f) { saved(f); write_file(f / "revision-1/workspace-scribbles.json", "{"); },
               "EOF while parsing an object at line 1 column 1"},
    FolderCase{"identifier fault",
               [](const fs::path& f) {
                 Book b = testing::one_chapter_book("");
                 // The space in this identifier is expected to draw the identifier message.
                 b.id = "bad id";
                 write_revision(f, b, 1);
               },
               "The book identifier is invalid."},
    FolderCase{"revision 7 in the folder of 8",
               [](const fs::path& f) {
                 write_revision(f, testing::one_chapter_book(""), 7);
                 // The book file still says revision 7 while its folder and the pointer say 8,
                 // which is reported as a mismatch.
                 fs::rename(f / "revision-7", f / "revision-8");
                 write_file(f / "CURRENT", "8");
               },
               "The saved revision does not match."},
    FolderCase{"missing chapter file", [](const fs::path& f) { saved(f); fs::remove(f / "revision-1/c1.md"); }, no_such_file},
    FolderCase{"chapter file is a named pipe",
               [](const fs::path& f) {
                 saved(f);
                 fs::remove(f / "revision-1/c1.md");
                 // A named pipe in place of a chapter file draws error 19 instead of a text. The
                 // assertion stops the case if the pipe cannot be made.
                 ASSERT_EQ(::mkfifo((f / "revision-1/c1.md").c_str(), 0600), 0);
               },
               "No such device (os error 19)"},
    FolderCase{"book file links to /dev/zero",
               [](const fs::path& f) {
                 saved(f);
                 fs::remove(f / "revision-1/workspace-scribbles.json");
                 // A book file that links to a device draws the same error as the pipe.
                 fs::create_symlink("/dev/zero", f / "revision-1/workspace-scribbles.json");
               },
               "No such device (os error 19)"},
    FolderCase{"chapter file not UTF-8", [](const fs::path& f) { saved(f); write_file(f / "revision-1/c1.md", "\xc3"); },
               "stream did not contain valid UTF-8"},
    FolderCase{"missing deleted chapter file",
               [](const fs::path& f) {
                 write_revision(f, testing::sample_book(), 1);
                 // Deleted chapters have their own files under deleted, and a missing one fails
                 // the load like a live chapter.
                 fs::remove(f / "revision-1/deleted/old-3.md");
               },
               no_such_file},
    FolderCase{"other book's file only at the top",
               [](const fs::path& f) {
                 write_revision(f, testing::sample_book(), 1);
                 // Another book's chapters come from its folder under books, and a file of the
                 // same name at the top does not stand in for them.
                 fs::remove_all(f / "revision-1/books");
               },
               no_such_file}),
    testing::label_name<FolderCase>);

// Drafts without a pointer: a first save cut short is finished or cleared; anything else that
// may hold the writer's text is kept and refused.
struct DraftsCase {
  std::string label;
  std::function<void(const fs::path&)> prepare;
  std::string expected;
  std::set<std::string> left;  // the folder's entries afterwards
};

class UnpointedDrafts : public ManuscriptLoad, public ::testing::WithParamInterface<DraftsCase> {};

TEST_P(UnpointedDrafts, AreFinishedOrClearedOrKept) {
  GetParam().prepare(folder);
  EXPECT_EQ(load_outcome(folder), GetParam().expected);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, GetParam().left);
  if (GetParam().expected.starts_with("book ")) {
    // After a recovered load, the pointer holds the revision as plain digits, and a second start
    // loads the same revision.
    EXPECT_EQ(read_file(folder / "CURRENT"), GetParam().expected.substr(5));
    EXPECT_EQ(load_outcome(folder), GetParam().expected) << "the next start";
  }
}

// Revision `n` as a save writes it, then the pointer taken away (or left as `pointer_tmp`).
auto unpointed(std::vector<std::uint64_t> revisions, std::string content = "text") {
  return [revisions, content](const fs::path& f) {
    for (std::uint64_t n : revisions) write_revision(f, testing::one_chapter_book(content), n);
    // Removing CURRENT after writing leaves the revision folders whole but named by no pointer.
    fs::remove(f / "CURRENT");
  };
}

auto then(std::function<void(const fs::path&)> first, std::function<void(const fs::path&)> next) {
  return [first, next](const fs::path& f) {
    first(f);
    next(f);
  };
}

// Turns revision 1 into the staging folder, as if the save stopped before publishing it.
void as_pending(const fs::path& f) { fs::rename(f / "revision-1", f / "pending"); }
auto without(std::string file) {
  return [file](const fs::path& f) { fs::remove(f / file); };
}
auto with_file(std::string file, std::string bytes) {
  return [file, bytes](const fs::path& f) { write_file(f / file, bytes); };
}

// A pending folder or revision holding no text is cleared. A single whole draft is published as
// revision 1, and a CURRENT.tmp naming a whole revision becomes the pointer. Anything else is kept
// and refused, such as two revisions, a later revision alone, a cut-short book file, or staged
// text without a book file.
INSTANTIATE_TEST_SUITE_P(Cases, UnpointedDrafts, ::testing::Values(
    DraftsCase{"empty pending", [](const fs::path& f) { fs::create_directories(f / "pending"); }, "nothing", {}},
    DraftsCase{"blank chapter staged, no book file",
               then(then(unpointed({1}, ""), as_pending), without("pending/workspace-scribbles.json")), "nothing", {}},
    DraftsCase{"blank chapter published, no book file",
               then(unpointed({1}, ""), without("revision-1/workspace-scribbles.json")), "nothing", {}},
    DraftsCase{"whole revision 1", unpointed({1}), "book 1", {"CURRENT", "revision-1"}},
    DraftsCase{"whole pending", then(unpointed({1}), as_pending), "book 1", {"CURRENT", "revision-1"}},
    DraftsCase{"pointer written, not yet renamed", then(unpointed({2, 3}), with_file("CURRENT.tmp", "3")), "book 3",
               {"CURRENT", "revision-2", "revision-3"}},
    DraftsCase{"pointer naming a revision that is not whole",
               then(then(unpointed({1, 2}), without("revision-2/c1.md")), with_file("CURRENT.tmp", "2")),
               missing_pointer, {"CURRENT.tmp", "revision-1", "revision-2"}},
    DraftsCase{"chapter text staged, no book file",
               then(then(unpointed({1}), as_pending), without("pending/workspace-scribbles.json")), missing_pointer,
               {"pending"}},
    DraftsCase{"book file cut short", then(unpointed({1}, ""), with_file("revision-1/workspace-scribbles.json", "{")),
               missing_pointer, {"revision-1"}},
    DraftsCase{"two revisions", unpointed({1, 2}), missing_pointer, {"revision-1", "revision-2"}},
    DraftsCase{"a later revision alone", unpointed({2}), missing_pointer, {"revision-2"}},
    DraftsCase{"pending beside revision 1",
               then(unpointed({1}), [](const fs::path& f) { fs::create_directories(f / "pending"); }), missing_pointer,
               {"pending", "revision-1"}}),
    testing::label_name<DraftsCase>);

TEST_F(ManuscriptLoad, PassesOnAFolderThatCannotBeListed) {
  fs::create_directories(folder);
  // The fake file system answers EACCES to listing and 0 to every other call.
  testing::FaultyFileSystem fs([](auto call, auto&) { return call == testing::FaultyFileSystem::Call::list ? EACCES : 0; });
  Outcome<std::optional<Book>> loaded = load_saved_book(fs, folder);
  ASSERT_FALSE(loaded);
  // The system's error text is passed on as it stands.
  EXPECT_EQ(loaded.error(), "Permission denied (os error 13)");
}

TEST(ManuscriptFolder, SitsInTheApplicationDataFolder) {
  // XDG_DATA_HOME is saved here and restored below, so the test leaves the environment as it found
  // it.
  const char* before = std::getenv("XDG_DATA_HOME");
  std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  // The expected path is XDG_DATA_HOME joined with the identifier, then "manuscript".
  EXPECT_EQ(manuscript_dir("com.example.app").value(), fs::path("/data/home/com.example.app/manuscript"));
  if (saved) {
    ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace tessaline::storage
