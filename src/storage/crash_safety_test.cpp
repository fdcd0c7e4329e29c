// A save killed at any moment must leave the last saved book, or the one being saved,
// complete: never an error, never a mix of two revisions.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>

#include "storage/book_loader.h"
#include "storage/book_saver.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

// The book stored as `revision`, sent on the one before: it grows with every save, and every
// part names its revision, so a mix of two saves shows.
Book book_at(std::uint64_t revision) {
  Book book = testing::sample_book();
  std::string mark = "revision " + std::to_string(revision) + ". ";
  std::string text;
  for (std::uint64_t i = 0; i < 20 + revision % 200; ++i) text += mark;
  for (Chapter& chapter : book.chapters) chapter.content = chapter.id + ": " + text;
  book.deleted_chapters[0].content = text;
  book.other_books[0].chapters[0].content = text;
  book.notes.plot = mark;
  book.revision = revision - 1;
  return book;
}

// Calls `at_step` before the platform call numbered `step` (from 1), counted across threads.
testing::FaultyFileSystem stepping(std::atomic<std::uint64_t>& calls, std::uint64_t step,
                                  const std::function<void()>& at_step) {
  return testing::FaultyFileSystem([&calls, step, at_step](auto, auto&) {
    if (++calls == step) at_step();
    return 0;
  });
}

// Saves one growing book after another, reporting each revision once it is stored. Before
// the platform call numbered `step` it tells `reached` and waits there to be killed, while
// its other writer threads go on.
[[noreturn]] void save_until_killed(const std::filesystem::path& folder, std::uint64_t revision, int report,
                                    std::uint64_t step, int reached) {
  std::atomic<std::uint64_t> calls = 0;
  testing::FaultyFileSystem fs = stepping(calls, step, [reached] {
    if (::write(reached, "!", 1) != 1) _exit(3);
    for (;;) ::pause();
  });
  for (;;) {
    Outcome<Book> stored = store_book(fs, folder, book_at(revision + 1));
    if (!stored) _exit(1);
    revision = stored.value().revision;
    if (::write(report, &revision, sizeof revision) != sizeof revision) _exit(2);
  }
}

std::uint64_t last_reported(int report, std::uint64_t before) {
  std::uint64_t revision = before;
  std::uint64_t value = 0;
  while (::read(report, &value, sizeof value) == sizeof value) revision = value;
  return revision;
}

// The platform calls one ordinary save makes.
std::uint64_t calls_per_save() {
  testing::TempFolder scratch;
  std::atomic<std::uint64_t> calls = 0;
  testing::FaultyFileSystem fs = stepping(calls, 0, [] {});
  EXPECT_TRUE(store_book(fs, scratch.path(), book_at(1)));
  calls = 0;
  EXPECT_TRUE(store_book(fs, scratch.path(), book_at(2)));
  return calls;
}

TEST(CrashSafety, KilledSavesLeaveACompleteRevision) {
  testing::TempFolder temp;
  std::filesystem::path folder = temp.path() / "manuscript";
  ASSERT_TRUE(store_book(folder, book_at(1)));
  std::uint64_t saved = 1;
  int mid_save_kills = 0;  // kills that left staging work behind: the test hit what it aims at
  std::mt19937 random(20240601);
  // Aimed at any call of the first two saves the child makes.
  std::uniform_int_distribution<std::uint64_t> step_of(1, 2 * calls_per_save());
  for (int kill = 0; kill < 200; ++kill) {
    int report[2];
    int reached[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(reached), 0);
    std::uint64_t step = step_of(random);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      ::close(reached[0]);
      save_until_killed(folder, saved, report[1], step, reached[1]);
    }
    ::close(report[1]);
    ::close(reached[1]);
    char mark = 0;
    bool at_step = ::read(reached[0], &mark, 1) == 1;
    ::close(reached[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(at_step && WIFSIGNALED(status)) << "the saving child stopped on its own: " << WEXITSTATUS(status);
    std::uint64_t answered = last_reported(report[0], saved);
    ::close(report[0]);
    mid_save_kills += std::filesystem::exists(folder / "pending") || std::filesystem::exists(folder / "CURRENT.tmp");
    Outcome<std::optional<Book>> loaded = load_saved_book(folder);
    ASSERT_TRUE(loaded) << "after kill " << kill << ": " << loaded.error();
    ASSERT_TRUE(loaded.value().has_value());
    Book book = *loaded.value();
    ASSERT_TRUE(book.revision == answered || book.revision == answered + 1)
        << "revision " << book.revision << " after " << answered;
    Book expected = book_at(book.revision);
    expected.revision = book.revision;
    ASSERT_EQ(book, expected) << "a mixed revision after kill " << kill;

    Outcome<Book> next = store_book(folder, book_at(book.revision + 1));
    ASSERT_TRUE(next) << next.error();
    saved = next.value().revision;
  }
  EXPECT_GT(mid_save_kills, 0);
}

}  // namespace
}  // namespace tessaline::storage
