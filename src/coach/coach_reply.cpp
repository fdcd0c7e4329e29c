#include "coach/coach_reply.h"

#include <optional>

#include "coach/strict_json.h"
#include "coach/unicode_blank.h"

namespace tessaline::coach {
namespace {

constexpr std::size_t max_answer_bytes = 64'000;
constexpr std::size_t max_error_bytes = 500;

// The member `key` when the value is an object holding it as a string.
std::optional<std::string> string_member(const nlohmann::json& value, const char* key) {
  if (!value.is_object()) return std::nullopt;
  auto member = value.find(key);
  if (member == value.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

}  // namespace

Outcome<std::string> read_coach_reply(const CoachResponse& response) {
  // Parsed before the status is looked at: a failure status with a body that is not JSON is unreadable too.
  std::optional<nlohmann::json> reply = parse_strict_json(response.body);
  if (!reply) return fail("Writing support returned an unreadable answer.");
  if (response.success) {
    std::optional<std::string> answer = string_member(*reply, "answer");
    if (!answer || answer->size() > max_answer_bytes || is_blank(*answer)) {
      return fail("Writing support returned no answer. Please try again.");
    }
    return std::move(*answer);
  }
  std::optional<std::string> error = string_member(*reply, "error");
  if (!error || error->size() > max_error_bytes) return fail("Writing support could not answer. Please try again.");
  return fail(std::move(*error));
}

}  // namespace tessaline::coach
