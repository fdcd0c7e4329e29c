// A save that the disk refuses fails with the system's text and leaves the saved book as it was.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "storage/book_loader.h"
#include "storage/book_saver.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;

// SetUp stores the sample book and keeps the result in saved. Each test then tries a larger save,
// and expect_saved_book_unchanged checks that loading still gives back saved.
class RefusedSave : public ::testing::Test {
 protected:
  void SetUp() override { saved = store_book(folder, testing::sample_book()).value(); }

  Book larger() {
    Book book = saved;
    // A 256 KiB chapter is four times the 64 KiB file-size limit and twice the 128k tmpfs, so
    // neither can hold it.
    book.chapters[0].content = std::string(256 * 1024, 'w');
    return book;
  }

  void expect_saved_book_unchanged() {
    Outcome<std::optional<Book>> loaded = load_saved_book(folder);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(*loaded.value(), saved);
  }

  testing::TempFolder temp;
  fs::path folder = temp.path() / "manuscript";
  Book saved;
};

TEST_F(RefusedSave, FileSizeLimitFailsTheSave) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The file-size limit applies only in the child, so the parent's checks and the final save run
  // without it. SIGXFSZ is ignored, so a write past the limit fails with EFBIG, "File too large
  // (os error 27)", instead of killing the child.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Outcome<Book> stored = store_book(folder, larger());
    std::string text = stored ? "saved" : stored.error();
    // _exit leaves without running destructors or exit handlers, so the child does not tear down
    // the fixture it shares with the parent. The status is 1 when the whole text could not be
    // sent.
    _exit(::write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  char buffer[256] = {};
  // There is one read of at most 255 bytes; a negative count is treated as empty when compared
  // below.
  ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer - 1);
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "File too large (os error 27)");
  expect_saved_book_unchanged();
  // Without the limit the same save succeeds, so the refused save left nothing in its way.
  EXPECT_TRUE(store_book(folder, larger()));
}

TEST_F(RefusedSave, FullDiskFailsTheSave) {
  // Every write is answered with ENOSPC, and every other call succeeds.
  testing::FaultyFileSystem full([](auto call, auto&) {
    return call == testing::FaultyFileSystem::Call::write ? ENOSPC : 0;
  });
  Outcome<Book> stored = store_book(full, folder, larger());
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), "No space left on device (os error 28)");
  expect_saved_book_unchanged();
}

// Sets or clears the immutable attribute; false where the file system has none.
bool set_immutable(const fs::path& path, bool on) {
  // The attribute is read, changed and written back, so other flags are kept; setting it is
  // refused without the needed privilege, which gives false.
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

TEST_F(RefusedSave, UnwritableFolderFailsTheSave) {
  if (!set_immutable(folder, true)) GTEST_SKIP() << "no immutable attribute here";
  Outcome<Book> stored = store_book(folder, larger());
  // The attribute is cleared before any assertion can return early, so the folder is never left
  // immutable.
  set_immutable(folder, false);
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), "Operation not permitted (os error 1)");
  expect_saved_book_unchanged();
}

TEST_F(RefusedSave, SmallFileSystemFillsUp) {
  fs::path small = temp.path() / "small";
  fs::create_directories(small);
  // Mounting needs privilege, so the test is skipped without it. The unmount comes before the
  // assertions for the same early-return reason.
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=128k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  fs::path small_folder = small / "manuscript";
  Outcome<Book> first = store_book(small_folder, testing::sample_book());
  Outcome<Book> second = store_book(small_folder, larger());
  Outcome<std::optional<Book>> loaded = load_saved_book(small_folder);
  ::umount(small.c_str());
  ASSERT_TRUE(first) << first.error();
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), "No space left on device (os error 28)");
  ASSERT_TRUE(loaded) << loaded.error();
  // After the refused save, the loaded book equals the first save's result.
  EXPECT_EQ(*loaded.value(), first.value());
}

}  // namespace
}  // namespace tessaline::storage
