// The durable write's flush, through the file-system seam: an interrupted flush is repeated,
// a file system without the strongest flush gets the plain one, and every other failure is
// reported, never covered by a plain flush that happens to succeed. Folders likewise, where a
// file system without folder flushes is taken as it is.
#include "storage/file_operations.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <vector>

#include "storage/test_support.h"

namespace tessaline::storage {
namespace {

using Call = testing::FaultyFileSystem::Call;

struct FlushCase {
  std::string label;
  std::deque<int> flush_answers;        // one per call of the strongest flush, then success
  std::deque<int> plain_flush_answers;  // the same for the plain flush
  std::string outcome;                  // "ok" or the failure text
  std::vector<Call> calls;              // the flushes made, in order
};

class DurableWriteFlush : public ::testing::TestWithParam<FlushCase> {};

TEST_P(DurableWriteFlush, FlushesAsTheFileSystemAllows) {
  FlushCase c = GetParam();
  std::vector<Call> calls;
  testing::FaultyFileSystem fs([&](Call call, const std::filesystem::path&) {
    if (call != Call::flush && call != Call::plain_flush) return 0;
    calls.push_back(call);
    std::deque<int>& answers = call == Call::flush ? c.flush_answers : c.plain_flush_answers;
    if (answers.empty()) return 0;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  });
  testing::TempFolder temp;
  Status written = write_file_durably(fs, temp.path() / "chapter.md", "Call me Ishmael.");
  EXPECT_EQ(written ? "ok" : written.error(), c.outcome);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(fs.open_files(), 0u);
  EXPECT_EQ(testing::read_file(temp.path() / "chapter.md"), "Call me Ishmael.");
}

INSTANTIATE_TEST_SUITE_P(Cases, DurableWriteFlush, ::testing::Values(
    FlushCase{"flushed at once", {}, {}, "ok", {Call::flush}},
    FlushCase{"interrupted twice", {EINTR, EINTR}, {}, "ok", {Call::flush, Call::flush, Call::flush}},
    FlushCase{"not supported", {ENOTSUP}, {}, "ok", {Call::flush, Call::plain_flush}},
    FlushCase{"invalid for this file", {EINVAL}, {}, "ok", {Call::flush, Call::plain_flush}},
    FlushCase{"not for this kind of file", {ENOTTY}, {}, "ok", {Call::flush, Call::plain_flush}},
    FlushCase{"interrupted, then not supported, then plain interrupted", {EINTR, ENOTSUP}, {EINTR}, "ok",
              {Call::flush, Call::flush, Call::plain_flush, Call::plain_flush}},
    FlushCase{"not supported and the plain flush fails", {ENOTSUP}, {EIO}, "Input/output error (os error 5)",
              {Call::flush, Call::plain_flush}},
    FlushCase{"a disk error", {EIO}, {}, "Input/output error (os error 5)", {Call::flush}},
    FlushCase{"a full disk", {ENOSPC}, {}, "No space left on device (os error 28)", {Call::flush}}),
    testing::label_name<FlushCase>);

struct FolderFlushCase {
  std::string label;
  std::deque<int> answers;  // one per call, then success
  std::string outcome;
  std::size_t calls;
};

class FolderFlush : public ::testing::TestWithParam<FolderFlushCase> {};

TEST_P(FolderFlush, FlushesAsTheFileSystemAllows) {
  FolderFlushCase c = GetParam();
  std::size_t calls = 0;
  testing::FaultyFileSystem fs([&](Call call, const std::filesystem::path&) {
    if (call != Call::flush_folder) return 0;
    ++calls;
    if (c.answers.empty()) return 0;
    int answer = c.answers.front();
    c.answers.pop_front();
    return answer;
  });
  testing::TempFolder temp;
  Status flushed = flush_folder(fs, temp.path());
  EXPECT_EQ(flushed ? "ok" : flushed.error(), c.outcome);
  EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderFlush, ::testing::Values(
    FolderFlushCase{"flushed at once", {}, "ok", 1},
    FolderFlushCase{"interrupted", {EINTR}, "ok", 2},
    FolderFlushCase{"not offered here", {EINVAL}, "ok", 1},
    FolderFlushCase{"a disk error", {EIO}, "Input/output error (os error 5)", 1}),
    testing::label_name<FolderFlushCase>);

TEST(DurableFolders, EachNewFolderIsFlushedIntoItsParentOutsideIn) {
  testing::TempFolder temp;
  std::vector<std::filesystem::path> flushed;
  testing::FaultyFileSystem fs([&](Call call, const std::filesystem::path& path) {
    if (call == Call::flush_folder) flushed.push_back(path);
    return 0;
  });
  ASSERT_TRUE(create_folder_all_durably(fs, temp.path() / "a/b/c"));
  EXPECT_EQ(flushed, (std::vector{temp.path(), temp.path() / "a", temp.path() / "a/b"}));
  flushed.clear();
  ASSERT_TRUE(create_folder_all_durably(fs, temp.path() / "a/b/c"));
  EXPECT_TRUE(flushed.empty()) << "a folder that was there already";
}

}  // namespace
}  // namespace tessaline::storage
