/*
 * Works out the per-user data folder. An absolute XDG_DATA_HOME is used first. Otherwise the
 * folder is .local/share under the home folder, taken from HOME or else from the password
 * database.
 */
#include "shell/app_data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tessaline::shell {
namespace {

std::filesystem::path home_folder() {
  // A relative or empty HOME is passed over in favour of the password entry.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it gives no size, and 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  // An empty path means no home was found, which app_data_dir turns into a failure.
  return {};
}

}  // namespace

Outcome<std::filesystem::path> app_data_dir(std::string_view identifier) {
  // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::filesystem::path(data) / identifier;
  }
  std::filesystem::path home = home_folder();
  if (home.empty()) return fail("unknown path");
  return home / ".local" / "share" / identifier;
}

}  // namespace tessaline::shell
