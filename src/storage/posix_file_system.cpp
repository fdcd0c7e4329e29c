#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "storage/file_system.h"

namespace tessaline::storage {
namespace {

// A path holding a NUL byte would be cut short by the C calls and name another file.
bool has_nul(const std::filesystem::path& path) { return path.native().find('\0') != std::string::npos; }

int error_of(int result) { return result == 0 ? 0 : errno; }

// Opened without waiting: a named pipe would hold open() until something opened its other end.
// A regular file ignores the flag.
constexpr int no_wait = O_NONBLOCK;

struct OpenedFile {
  int fd = -1;  // -1 when refused
  int code = 0;
  std::size_t size = 0;  // from the file's status
};

// Only a regular file stays open: a named pipe, a device or a socket could block a read, never
// end, or take what was written somewhere else.
OpenedFile open_regular(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | no_wait | O_CLOEXEC, 0666);
  if (fd < 0) return {.code = errno};
  struct stat status {};
  int code = ::fstat(fd, &status) != 0 ? errno : 0;
  if (code == 0 && !S_ISREG(status.st_mode)) code = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
  if (code == 0) return {.fd = fd, .size = static_cast<std::size_t>(status.st_size)};
  ::close(fd);
  return {.code = code};
}

// Both forms of strerror_r: the GNU one answers the text, the POSIX one fills the buffer.
[[maybe_unused]] const char* error_description(const char* answer, const char*) { return answer; }
[[maybe_unused]] const char* error_description(int answer, const char* buffer) {
  return answer == 0 ? buffer : "Unknown error";
}

class PosixFileSystem final : public FileSystem {
 public:
  bool exists(const std::filesystem::path& path) override {
    struct stat status {};
    return !has_nul(path) && ::stat(path.c_str(), &status) == 0;
  }

  bool is_folder(const std::filesystem::path& path) override {
    struct stat status {};
    return !has_nul(path) && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }

  int list(const std::filesystem::path& folder, std::vector<std::string>& names) override {
    if (has_nul(folder)) return EINVAL;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return errno;
    names.clear();
    while (dirent* entry = ::readdir(dir.get())) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    return 0;
  }

  int make_folder(const std::filesystem::path& folder) override {
    if (has_nul(folder)) return EINVAL;
    return error_of(::mkdir(folder.c_str(), 0777));
  }

  int remove_all(const std::filesystem::path& path) override {
    if (has_nul(path)) return EINVAL;
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return error.value();
  }

  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (has_nul(from) || has_nul(to)) return EINVAL;
    return error_of(::rename(from.c_str(), to.c_str()));
  }

  int read_file(const std::filesystem::path& path, std::string& bytes) override {
    if (has_nul(path)) return EINVAL;
    OpenedFile file = open_regular(path, O_RDONLY);
    if (file.fd < 0) return file.code;
    int code = read_all(file.fd, file.size, bytes);
    ::close(file.fd);
    return code;
  }

  int open_for_writing(const std::filesystem::path& path, int& handle) override {
    if (has_nul(path)) return EINVAL;
    OpenedFile file = open_regular(path, O_WRONLY | O_CREAT | O_TRUNC);
    handle = file.fd;
    return file.code;
  }

  int write(int handle, const char* data, std::size_t size, std::size_t& written) override {
    ssize_t result = ::write(handle, data, size);
    if (result < 0) return errno;
    written = static_cast<std::size_t>(result);
    return 0;
  }

  int flush(int handle) override {
#ifdef __APPLE__
    return ::fcntl(handle, F_FULLFSYNC) == -1 ? errno : 0;
#else
    return error_of(::fsync(handle));
#endif
  }

  int plain_flush(int handle) override { return error_of(::fsync(handle)); }

  void close(int handle) override { ::close(handle); }

  int create_file(const std::filesystem::path& path, int& handle) override {
    if (has_nul(path)) return EINVAL;
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return handle < 0 ? errno : 0;
  }

  int flush_folder(const std::filesystem::path& folder) override {
    if (has_nul(folder)) return EINVAL;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int code = error_of(::fsync(fd));
    ::close(fd);
    return code;
  }

 private:
  // Reads straight into the string, sized from the file's status and grown if the file grew,
  // never beyond one byte past the largest read.
  static int read_all(int fd, std::size_t expected, std::string& bytes) {
    if (expected > largest_file_read) return EFBIG;
    bytes.resize(expected + 1);  // one spare byte shows the end without a second call
    std::size_t filled = 0;
    for (;;) {
      if (filled > largest_file_read) return EFBIG;
      if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, largest_file_read + 1));
      ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno;
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return 0;
  }
};

}  // namespace

FileSystem& posix_file_system() {
  static PosixFileSystem instance;
  return instance;
}

std::string os_error_text(int code) {
  char buffer[256] = {};
  const char* text = error_description(::strerror_r(code, buffer, sizeof buffer), buffer);
  return std::string(text) + " (os error " + std::to_string(code) + ")";
}

}  // namespace tessaline::storage
