/*
 * File helpers over a FileSystem that turn platform error codes into Status values. Writes loop
 * until every byte is accepted and retry on EINTR. Flushes try the full flush first and fall back
 * to a plain flush only when the file system refuses it. Durable writes open, write, flush and
 * close in that order, so a success means the bytes were flushed. Folder creation builds missing
 * parents recursively, and text reads also check UTF-8.
 */
#include "storage/file_operations.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "storage/utf8.h"

namespace tessaline::storage {
namespace {

Status write_all(FileSystem& fs, int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    int code = fs.write(handle, bytes.data(), bytes.size(), written);
    if (code == EINTR) continue;
    if (code != 0) return os_status(code);
    // A zero-byte write with no error code would otherwise loop forever.
    if (written == 0) return fail("failed to write whole buffer");
    bytes.remove_prefix(written);
  }
  return Done{};
}

template <class Call>
int repeat_while_interrupted(Call call) {
  int code = 0;
  do {
    code = call();
  } while (code == EINTR);
  return code;
}

// How file systems answer a flush they do not support: on the Mac the network and foreign
// ones refuse F_FULLFSYNC with one of these. Any other failure is the disk's and is reported.
bool flush_unsupported(int code) {
  constexpr int unsupported[] = {ENOTSUP, EOPNOTSUPP, EINVAL, ENOTTY};  // the first two are one on Linux
  return std::ranges::find(unsupported, code) != std::end(unsupported);
}

Status flush(FileSystem& fs, int handle) {
  int code = repeat_while_interrupted([&] { return fs.flush(handle); });
  // Only the refusal codes fall back to a plain flush; any other error from the full flush is
  // returned as is.
  if (flush_unsupported(code)) code = repeat_while_interrupted([&] { return fs.plain_flush(handle); });
  return os_status(code);
}

Status write_and_close(FileSystem& fs, int handle, std::string_view bytes) {
  Status result = write_all(fs, handle, bytes);
  if (result) result = flush(fs, handle);
  fs.close(handle);  // its result says nothing the flush did not
  return result;
}

Status create_folders(FileSystem& fs, const std::filesystem::path& folder, bool durably) {
  int code = fs.make_folder(folder);
  // A missing parent gives ENOENT, so the parents are created first and the call is retried; for
  // /a/b with /a missing, /a is made, then /a/b. The root check stops the recursion.
  if (code == ENOENT && folder.has_relative_path() && folder.parent_path() != folder) {
    if (Status parent = create_folders(fs, folder.parent_path(), durably); !parent) return parent;
    code = fs.make_folder(folder);
  }
  // Flushing the parent records the new folder's entry; during recursion each level created
  // flushes its own parent.
  if (code == 0 && durably) return flush_folder(fs, folder.parent_path());
  // A folder that already exists counts as success and gets no flush.
  if (code == 0 || fs.is_folder(folder)) return Done{};
  return os_status(code);
}

}  // namespace

Status os_status(int code) {
  if (code != 0) return fail(os_error_text(code));
  return Done{};
}

Status write_file_durably(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes) {
  int handle = -1;
  if (int code = fs.open_for_writing(path, handle); code != 0) return os_status(code);
  return write_and_close(fs, handle, bytes);
}

Status write_new_file_durably(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes) {
  // The path is cleared first so that create_file makes a fresh file where a file or folder may
  // have been.
  if (Status removed = os_status(fs.remove_all(path)); !removed) return removed;
  int handle = -1;
  if (int code = fs.create_file(path, handle); code != 0) return os_status(code);
  return write_and_close(fs, handle, bytes);
}

Status create_folder_all(FileSystem& fs, const std::filesystem::path& folder) {
  return create_folders(fs, folder, false);
}

Status create_folder_all_durably(FileSystem& fs, const std::filesystem::path& folder) {
  return create_folders(fs, folder, true);
}

Status flush_folder(FileSystem& fs, const std::filesystem::path& folder) {
  int code = repeat_while_interrupted([&] { return fs.flush_folder(folder); });
  // A file system that cannot flush a folder is treated as done; other errors are reported.
  return flush_unsupported(code) ? Status(Done{}) : os_status(code);
}

Outcome<std::string> read_bytes_file(FileSystem& fs, const std::filesystem::path& path) {
  std::string bytes;
  if (int code = fs.read_file(path, bytes); code != 0) return fail(os_error_text(code));
  return bytes;
}

Outcome<std::string> read_text_file(FileSystem& fs, const std::filesystem::path& path) {
  Outcome<std::string> bytes = read_bytes_file(fs, path);
  // Read errors pass through unchanged; only bytes that were read are checked for valid UTF-8.
  if (bytes && !is_valid_utf8(bytes.value())) return fail("stream did not contain valid UTF-8");
  return bytes;
}

}  // namespace tessaline::storage
