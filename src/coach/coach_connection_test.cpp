/*
 * Tests read_connection_token on files written into a fresh temporary folder. Anything but a
 * readable regular file asks to connect first. Each content case then yields the token or the
 * failure text of the stage where it stops. That stage is unreadable for records that do not parse
 * to exactly one token string, and invalid for strings that are not 64 hex digits.
 */
#include "coach/coach_connection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>

namespace tessaline::coach {
namespace {

using namespace std::chrono_literals;

// 64 lower-case hex digits, the shape the reader accepts.
const std::string token(64, 'a');
const std::string connect_first = "Connect this Mac first: run npm run coach:connect in the Marlowen folder.";
const std::string unreadable = "The writing-support connection could not be read. Run npm run coach:connect again.";
const std::string invalid = "The writing-support connection is invalid. Run npm run coach:connect again.";

class ConnectionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "coach-connection-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void write(const std::string& bytes) { std::ofstream(folder_ / "coach-access.json", std::ios::binary) << bytes; }

  std::filesystem::path folder_;
};

TEST_F(ConnectionFile, MissingOrAnythingButARegularFileInItsPlaceAsksToConnectFirst) {
  const std::filesystem::path file = folder_ / "coach-access.json";
  EXPECT_EQ(read_connection_token(folder_).error(), connect_first);
  std::filesystem::create_directory(file);
  EXPECT_EQ(read_connection_token(folder_).error(), connect_first);
  std::filesystem::remove(file);
  // A symlink to /dev/null opens as a character device, so the regular-file check refuses it
  // without reading anything.
  std::filesystem::create_symlink("/dev/null", file);
  EXPECT_EQ(read_connection_token(folder_).error(), connect_first);
  std::filesystem::remove(file);

  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // The read runs on its own thread, so an open that blocked would show up as a time-out instead
  // of stalling the test.
  auto read = std::async(std::launch::async, [this] { return read_connection_token(folder_); });
  // A reader that waits for the pipe's writer is released by one, so the test fails instead of hanging.
  if (read.wait_for(10s) == std::future_status::timeout) ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
  EXPECT_EQ(read.get().error(), connect_first);
}

TEST_F(ConnectionFile, ReadsTheRecordOrNamesTheFailure) {
  const std::string upper(64, 'F');
  // The upper-case and mixed-case tokens check that the hex test takes both cases. mixed has 22 +
  // 42 = 64 characters.
  const std::string mixed = "0123456789abcdefABCDEF" + std::string(42, '9');
  struct Case {
    std::string content;
    std::string expected;  // the token, or the failure text
    bool ok;
  };
  // The first six cases are accepted; a nested "token" at depth two does not count as a second
  // key. The next twelve fail as unreadable: wrong type, no key, a leading byte-order mark, a
  // repeated key, trailing text or NUL bytes, arrays of other sizes, a bare string, non-JSON text
  // and an empty file. The last four parse but fail the length or digit checks.
  const Case cases[] = {
      {R"({"token":")" + token + R"("})", token, true},
      {" \t\r\n{\"token\": \"" + token + "\"}\n", token, true},
      {R"({"token":")" + token + R"(","machine":{"token":1},"note":"x"})", token, true},
      {R"([")" + token + R"("])", token, true},
      {R"({"token":")" + upper + R"("})", upper, true},
      {R"({"token":")" + mixed + R"("})", mixed, true},
      {R"({"token":123})", unreadable, false},
      {R"({})", unreadable, false},
      {"\xEF\xBB\xBF{\"token\":\"" + token + "\"}", unreadable, false},
      {R"({"token":")" + token + R"(","token":")" + token + R"("})", unreadable, false},
      {R"({"token":")" + token + R"("} x)", unreadable, false},
      {R"({"token":")" + token + std::string("\"}\0garbage", 10), unreadable, false},
      {R"({"token":")" + token + std::string("\"}\0", 3), unreadable, false},
      {R"([")" + token + R"(","second"])", unreadable, false},
      {R"([])", unreadable, false},
      {R"(")" + token + R"(")", unreadable, false},
      {"token=" + token, unreadable, false},
      {"", unreadable, false},
      {R"({"token":")" + std::string(63, 'a') + R"("})", invalid, false},
      {R"({"token":")" + std::string(65, 'a') + R"("})", invalid, false},
      {R"({"token":")" + std::string(63, 'a') + R"(g"})", invalid, false},
      {R"({"token":""})", invalid, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 90));
    // The ofstream opens with truncation, so each case sees only its own content.
    write(c.content);
    Outcome<std::string> read = read_connection_token(folder_);
    ASSERT_EQ(read.ok(), c.ok);
    EXPECT_EQ(read.ok() ? read.value() : read.error(), c.expected);
  }
}

}  // namespace
}  // namespace tessaline::coach
