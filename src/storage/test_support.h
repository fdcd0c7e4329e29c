// Shared helpers for the storage tests: temporary folders, sample books, file access and
// a file system that fails on request.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "storage/book.h"
#include "storage/file_system.h"

namespace tessaline::storage::testing {

// A test name from a case's `label`: its letters and digits, the rest as underscores.
template <class Case>
std::string label_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// A fresh folder under the system's temporary folder, removed again with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A valid book with two chapters, one deleted chapter, notes and one other book.
Book sample_book();
// A small valid book: one chapter with the given text.
Book one_chapter_book(std::string content, std::uint64_t revision = 0);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// Passes every call to the real file system, except those `fault` answers with an errno.
class FaultyFileSystem final : public FileSystem {
 public:
  enum class Call {
    exists, list, make_folder, remove_all, rename, read_file, open, create, write, flush, plain_flush, flush_folder
  };
  // Called for each call with its kind and path (the path of the open file for write and
  // flush); a nonzero answer is returned instead of making the call.
  using Fault = std::function<int(Call, const std::filesystem::path&)>;
  // A `write` fault answer: the call succeeds but accepts no bytes.
  static constexpr int accepts_nothing = -1;

  explicit FaultyFileSystem(Fault fault) : fault_(std::move(fault)) {}

  bool exists(const std::filesystem::path& path) override;
  bool is_folder(const std::filesystem::path& path) override;
  int list(const std::filesystem::path& folder, std::vector<std::string>& names) override;
  int make_folder(const std::filesystem::path& folder) override;
  int remove_all(const std::filesystem::path& path) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int read_file(const std::filesystem::path& path, std::string& bytes) override;
  int open_for_writing(const std::filesystem::path& path, int& handle) override;
  int write(int handle, const char* data, std::size_t size, std::size_t& written) override;
  int flush(int handle) override;
  int plain_flush(int handle) override;
  void close(int handle) override;
  int create_file(const std::filesystem::path& path, int& handle) override;
  int flush_folder(const std::filesystem::path& folder) override;

  // Files opened for writing and not closed yet.
  std::size_t open_files();

 private:
  std::filesystem::path path_of(int handle);
  void remember(int handle, const std::filesystem::path& path);

  Fault fault_;
  FileSystem& real_ = posix_file_system();
  std::mutex mutex_;
  std::map<int, std::filesystem::path> open_;
};

}  // namespace tessaline::storage::testing
