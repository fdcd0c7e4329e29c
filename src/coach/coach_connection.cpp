#include "coach/coach_connection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "coach/strict_json.h"

namespace tessaline::coach {
namespace {

constexpr const char* connection_file = "coach-access.json";
constexpr std::size_t token_length = 64;

std::optional<std::string> read_to_end(int fd) {
  std::string bytes;
  char chunk[8192];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return bytes;
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

// Any failure (missing, no permission, a folder in its place) is the same to the writer. The
// open does not block, so a named pipe in its place is refused rather than waited on; only a
// regular file is read, so a device cannot feed the reader without end either.
std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) bytes = read_to_end(fd);
  ::close(fd);
  return bytes;
}

// The record in object form {"token": "…"} (other keys ignored, "token" only once) or in
// positional form ["…"].
std::optional<std::string> connection_token(std::string_view bytes) {
  int token_keys = 0;
  auto count_token_keys = [&token_keys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed == "token") ++token_keys;
    return true;
  };
  std::optional<nlohmann::json> record = parse_strict_json(bytes, count_token_keys);
  if (!record) return std::nullopt;
  if (record->is_object()) {
    auto token = record->find("token");
    if (token_keys != 1 || token == record->end() || !token->is_string()) return std::nullopt;
    return token->get<std::string>();
  }
  if (record->is_array() && record->size() == 1 && record->front().is_string()) {
    return record->front().get<std::string>();
  }
  return std::nullopt;
}

bool is_ascii_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool is_valid_token(const std::string& token) {
  return token.size() == token_length && std::ranges::all_of(token, is_ascii_hex_digit);
}

}  // namespace

Outcome<std::string> read_connection_token(const std::filesystem::path& data_dir) {
  std::optional<std::string> bytes = read_whole_file(data_dir / connection_file);
  if (!bytes) return fail("Connect this Mac first: run npm run coach:connect in the Marlowen folder.");
  std::optional<std::string> token = connection_token(*bytes);
  if (!token) return fail("The writing-support connection could not be read. Run npm run coach:connect again.");
  if (!is_valid_token(*token)) {
    return fail("The writing-support connection is invalid. Run npm run coach:connect again.");
  }
  return std::move(*token);
}

}  // namespace tessaline::coach
