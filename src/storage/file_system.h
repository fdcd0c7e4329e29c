// The platform calls book storage makes, behind one interface so that tests can stand in
// a full disk or a failing call. Every call answers an errno value: 0 for success.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tessaline::storage {

// The most bytes a read answers (2^31 - 1): a file of ours that holds more could never reach
// the page, whose strings hold at most that many code units, so a longer one is refused with
// EFBIG rather than read on until memory runs out.
inline constexpr std::size_t largest_file_read = 2'147'483'647;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // File status, following symbolic links: whether the path names anything.
  virtual bool exists(const std::filesystem::path& path) = 0;
  virtual bool is_folder(const std::filesystem::path& path) = 0;
  // The names of a folder's entries ("." and ".." left out).
  virtual int list(const std::filesystem::path& folder, std::vector<std::string>& names) = 0;
  // One folder, parents not created; EEXIST when something already has the name.
  virtual int make_folder(const std::filesystem::path& folder) = 0;
  // The path and everything in it; symbolic links are removed, not followed.
  virtual int remove_all(const std::filesystem::path& path) = 0;
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // The whole of a regular file, up to `largest_file_read` bytes. Opening never waits, and
  // what is not a regular file is refused: a folder with EISDIR, anything else (a named pipe,
  // a device, a socket) with ENODEV, the system's answer for "not a regular file".
  virtual int read_file(const std::filesystem::path& path, std::string& bytes) = 0;

  // Writing: create or truncate, write (one call, which may write less), flush, close. The
  // open never waits and refuses what is not a regular file as reading does.
  virtual int open_for_writing(const std::filesystem::path& path, int& handle) = 0;
  virtual int write(int handle, const char* data, std::size_t size, std::size_t& written) = 0;
  // To stable storage with the platform's strongest flush (F_FULLFSYNC on the Mac).
  virtual int flush(int handle) = 0;
  // The plain flush (fsync), for a file system that does not support the strongest one.
  virtual int plain_flush(int handle) = 0;
  virtual void close(int handle) = 0;

  // A new regular file for writing: EEXIST when anything has the name already, a symbolic
  // link included, so nothing is ever written through a link or into someone else's file.
  virtual int create_file(const std::filesystem::path& path, int& handle) = 0;
  // A folder's entries (creations, renames, removals in it) to stable storage.
  virtual int flush_folder(const std::filesystem::path& folder) = 0;
};

// The real one, on POSIX calls.
FileSystem& posix_file_system();

// The system's description of an errno value, as "No such file or directory (os error 2)".
std::string os_error_text(int code);

}  // namespace tessaline::storage
