// Two running copies of the program must take turns on one manuscript folder.
#include "storage/manuscript_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "storage/book_saver.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;

// A second process that saves into `folder` as soon as it is told to go.
class OtherProcess {
 public:
  explicit OtherProcess(const fs::path& folder) {
    if (::pipe(go_) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(go_[1]);
      char signal = 0;
      if (::read(go_[0], &signal, 1) != 1) _exit(2);
      _exit(store_book(folder, testing::one_chapter_book("from the other process")) ? 0 : 1);
    }
    ::close(go_[0]);
  }
  void go() { (void)::write(go_[1], "g", 1); }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(go_[1]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int go_[2] = {-1, -1};
  pid_t pid_ = -1;
};

class ManuscriptLockTest : public ::testing::TestWithParam<bool> {};

TEST_P(ManuscriptLockTest, HoldsOffAnotherProcessUntilReleased) {
  testing::TempFolder temp;
  fs::path folder = temp.path() / "data" / "manuscript";
  if (GetParam()) fs::create_directories(folder);  // else only its ancestors exist
  OtherProcess other(folder);
  {
    ManuscriptLock lock(folder);
    other.go();
    ::usleep(300'000);
    EXPECT_FALSE(fs::exists(folder / "CURRENT")) << "the other process saved while the folder was locked";
  }
  EXPECT_EQ(other.wait(), 0);
  EXPECT_TRUE(fs::exists(folder / "CURRENT"));
  EXPECT_EQ(testing::read_file(folder / "CURRENT"), "1");
}

INSTANTIATE_TEST_SUITE_P(FolderExists, ManuscriptLockTest, ::testing::Bool());

}  // namespace
}  // namespace tessaline::storage
