// The real file system refuses what is not a regular file, at once and with the system's text,
// stops a read at the largest one it answers, and reports a write past the file-size limit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>

#include "storage/file_operations.h"
#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* not_regular = "No such device (os error 19)";

// Runs `call` and, should it still wait after a few seconds, opens both ends of the named pipe
// so that it returns and the test fails instead of hanging.
template <class Call>
auto without_waiting_on(const fs::path& pipe, Call call) {
  auto answer = std::async(std::launch::async, call);
  bool waited = answer.wait_for(5s) == std::future_status::timeout;
  if (waited) {
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ::close(writer);
    ::close(reader);
  }
  auto value = answer.get();
  EXPECT_FALSE(waited) << "the call waited on the named pipe";
  return value;
}

std::string read_outcome(const fs::path& path) {
  Outcome<std::string> read = read_bytes_file(posix_file_system(), path);
  return read ? "read " + read.value() : read.error();
}

std::string write_outcome(const fs::path& path) {
  Status written = write_file_durably(posix_file_system(), path, "1");
  return written ? "written" : written.error();
}

struct KindCase {
  std::string label;
  std::function<void(const fs::path&)> make;
  std::string read;
  std::string write;
};

class FileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, OnlyRegularFilesAreReadAndWritten) {
  testing::TempFolder temp;
  fs::path path = temp.path() / "c1.md";
  GetParam().make(path);
  EXPECT_EQ(without_waiting_on(path, [&] { return read_outcome(path); }), GetParam().read);
  EXPECT_EQ(without_waiting_on(path, [&] { return write_outcome(path); }), GetParam().write);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileKinds, ::testing::Values(
    KindCase{"regular file", [](const fs::path& p) { testing::write_file(p, "Call me Ishmael."); },
             "read Call me Ishmael.", "written"},
    KindCase{"link to a regular file",
             [](const fs::path& p) {
               testing::write_file(p.parent_path() / "real.md", "words");
               fs::create_symlink("real.md", p);
             },
             "read words", "written"},
    KindCase{"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, not_regular,
             "No such device or address (os error 6)"},
    KindCase{"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, not_regular,
             not_regular},
    KindCase{"folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory (os error 21)",
             "Is a directory (os error 21)"}),
    testing::label_name<KindCase>);

TEST(FileRead, RefusesAFileLargerThanTheLargestReadWithoutReadingIt) {
  testing::TempFolder temp;
  fs::path path = temp.path() / "c1.md";
  testing::write_file(path, "");
  fs::resize_file(path, largest_file_read + 1);  // sparse: takes no room on the disk
  EXPECT_EQ(read_outcome(path), "File too large (os error 27)");
}

TEST(FileWrite, PastTheFileSizeLimitFailsWithTheSystemsText) {
  std::signal(SIGXFSZ, SIG_IGN);  // as the application does at start
  testing::TempFolder temp;
  rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit lowered = before;
  lowered.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  Status written = write_file_durably(posix_file_system(), temp.path() / "c1.md", std::string(10000, 'a'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "File too large (os error 27)");
}

}  // namespace
}  // namespace tessaline::storage
