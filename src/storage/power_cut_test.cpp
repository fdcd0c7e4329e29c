// A power cut at any instant of any operation leaves a folder that opens on the book as it
// was before the operation or as the operation made it, whole: never an error, never a mix;
// and a book the operation answered with survives a power cut that comes after.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "storage/book_loader.h"
#include "storage/book_saver.h"
#include "storage/import_backup.h"
#include "storage/power_cut_file_system.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;
using testing::Image;
using testing::PowerCutFileSystem;
using Opened = std::optional<Book>;

Book at(Book book, std::uint64_t revision) {
  book.revision = revision;
  return book;
}

Book edited(std::uint64_t revision) {
  Book book = at(testing::sample_book(), revision);
  book.chapters[0].content += "\n\nThe tide turned.";
  book.notes.plot = "A storm comes, and goes.";
  return book;
}

// The library once its open book is deleted: the other book is the open one.
Book without_open_book(std::uint64_t revision) {
  Book library = testing::sample_book();
  const Manuscript& other = library.other_books[0];
  Book book;
  book.id = other.id;
  book.title = other.title;
  book.chapters = other.chapters;
  book.active_id = other.active_id;
  book.revision = revision;
  return book;
}

Outcome<Opened> saved(Outcome<Book> stored) {
  if (!stored) return fail(stored.error());
  return Opened(std::move(stored).value());
}

void save_times(FileSystem& disk, const fs::path& folder, int times) {
  for (int i = 0; i < times; ++i) {
    ASSERT_TRUE(store_book(disk, folder, testing::one_chapter_book("draft " + std::to_string(i), i)));
  }
}

struct Operation {
  std::string label;
  // Brings the folder to where the operation starts, every change made durable.
  std::function<void(FileSystem&, const fs::path&)> prepare;
  // The operation; answers the book it leaves the folder holding.
  std::function<Outcome<Opened>(FileSystem&, const fs::path&)> run;
  // What else must be durable in a state that opens on the operation's book.
  std::function<bool(const Image&)> kept_with_it = [](const Image&) { return true; };
};

constexpr std::string_view imported = "# One\n\nImported text.";

bool holds_the_backup(const Image& image) {
  return std::ranges::any_of(image, [](const auto& entry) {
    return entry.first.ends_with("/manuscript/imports/source-1700000000000000123-0/draft.md") &&
           entry.second == std::string(imported);
  });
}

// What the page saves at once on the first start: a new book with nothing written yet.
Book new_book() {
  Book book = testing::one_chapter_book("");
  book.title = "Untitled book";
  return book;
}

// What an interrupted first save leaves: its staged revision, or a blank book's chapter alone.
void first_save_staged(FileSystem& disk, const fs::path& folder) {
  ASSERT_TRUE(store_book(disk, folder, new_book()));
  ASSERT_EQ(disk.remove_all(folder / "CURRENT"), 0);
  ASSERT_EQ(disk.rename(folder / "revision-1", folder / "pending"), 0);
  ASSERT_EQ(disk.flush_folder(folder), 0);
}

void first_save_begun(FileSystem& disk, const fs::path& folder) {
  first_save_staged(disk, folder);
  ASSERT_EQ(disk.remove_all(folder / "pending/workspace-scribbles.json"), 0);
  ASSERT_EQ(disk.flush_folder(folder / "pending"), 0);
}

const Operation operations[] = {
    {"first start", [](FileSystem&, const fs::path&) {},
     [](FileSystem& disk, const fs::path& folder) { return saved(store_book(disk, folder, new_book())); }},
    {"ordinary save", [](FileSystem& disk, const fs::path& folder) { ASSERT_TRUE(store_book(disk, folder, edited(0))); },
     [](FileSystem& disk, const fs::path& folder) { return saved(store_book(disk, folder, at(testing::sample_book(), 1))); }},
    {"pruning save", [](FileSystem& disk, const fs::path& folder) { save_times(disk, folder, 20); },
     [](FileSystem& disk, const fs::path& folder) {
       return saved(store_book(disk, folder, testing::one_chapter_book("draft 20", 20)));
     }},
    {"import",
     [](FileSystem& disk, const fs::path& folder) { ASSERT_TRUE(store_book(disk, folder, edited(0))); },
     [](FileSystem& disk, const fs::path& folder) {
       auto clock = [] { return WallTime{1700000000, 123}; };
       std::span bytes(reinterpret_cast<const std::uint8_t*>(imported.data()), imported.size());
       return saved(import_book(disk, clock, folder, "draft.md", bytes, at(testing::sample_book(), 1)));
     },
     holds_the_backup},
    {"book deletion", [](FileSystem& disk, const fs::path& folder) { ASSERT_TRUE(store_book(disk, folder, edited(0))); },
     [](FileSystem& disk, const fs::path& folder) { return saved(store_book(disk, folder, without_open_book(1))); }},
    {"finishing a staged first save", first_save_staged,
     [](FileSystem& disk, const fs::path& folder) { return load_saved_book(disk, folder); }},
    {"clearing a begun first save", first_save_begun,
     [](FileSystem& disk, const fs::path& folder) { return load_saved_book(disk, folder); }},
};

std::string described(const Image& image) {
  std::ostringstream out;
  out << "\nin the state:";
  for (const auto& [path, bytes] : image) out << "\n  " << path << (bytes ? " (" + std::to_string(bytes->size()) + " bytes)" : "/");
  return out.str();
}

class PowerCut : public ::testing::TestWithParam<Operation> {
 protected:
  Outcome<Opened> open_after(const Image& image) {
    PowerCutFileSystem disk(temp.path(), image);
    return load_saved_book(disk, folder);
  }

  testing::TempFolder temp;
  fs::path folder = temp.path() / "data" / "app" / "manuscript";
};

TEST_P(PowerCut, LeavesTheBookAsItWasOrAsItBecame) {
  const Operation& operation = GetParam();
  PowerCutFileSystem disk(temp.path());
  operation.prepare(disk, folder);
  Outcome<Opened> before = open_after(disk.durable_image());
  ASSERT_TRUE(before) << before.error();
  disk.record_power_cuts();
  Outcome<Opened> after = operation.run(disk, folder);
  ASSERT_TRUE(after) << after.error();
  Outcome<Opened> durable = open_after(disk.durable_image());
  ASSERT_TRUE(durable) << durable.error();
  EXPECT_TRUE(durable.value() == after.value()) << "the operation's book is not durable";

  std::set<Image> cuts = disk.power_cuts();
  for (const Image& image : cuts) {
    PowerCutFileSystem cut(temp.path(), image);
    Outcome<Opened> opened = load_saved_book(cut, folder);
    ASSERT_TRUE(opened) << opened.error() << described(image);
    bool as_before = opened.value() == before.value();
    bool as_after = opened.value() == after.value();
    ASSERT_TRUE(as_before || as_after) << "a book neither as it was nor as it became" << described(image);
    if (!as_before) {
      ASSERT_TRUE(operation.kept_with_it(image)) << "the book without what must come with it" << described(image);
    }
    std::uint64_t revision = opened.value() ? opened.value()->revision : 0;
    Outcome<Book> next = store_book(cut, folder, edited(revision));
    ASSERT_TRUE(next) << "the next save: " << next.error() << described(image);
  }
  RecordProperty("power_cut_states", static_cast<int>(cuts.size()));
}

INSTANTIATE_TEST_SUITE_P(Operations, PowerCut, ::testing::ValuesIn(operations), testing::label_name<Operation>);

}  // namespace
}  // namespace tessaline::storage
