#include "coach/ask_coach_command.h"

#include "coach/coach_client.h"
#include "coach/coach_connection.h"
#include "coach/coach_payload.h"
#include "coach/coach_reply.h"
#include "shell/app_data_dir.h"

namespace tessaline::coach {

Outcome<std::string> ask_coach(std::string_view identifier, const nlohmann::json& payload) {
  Outcome<std::filesystem::path> data_dir = shell::app_data_dir(identifier);
  if (!data_dir) return fail("The connection folder could not be found.");
  return ask_coach_service(data_dir.value(), payload, compiled_coach_service());
}

Outcome<std::string> ask_coach_service(const std::filesystem::path& data_dir, const nlohmann::json& payload,
                                       const CoachService& service) {
  // The size is checked before the connection file is read, so the writer learns first what to shorten.
  Outcome<std::string> body = coach_payload_text(payload);
  if (!body) return fail(body.error());
  Outcome<std::string> token = read_connection_token(data_dir);
  if (!token) return fail(token.error());
  Outcome<CoachClient> client = CoachClient::build(service);
  if (!client) return fail(client.error());
  Outcome<CoachResponse> response = client.value().post(token.value(), body.value());
  if (!response) return fail(response.error());
  return read_coach_reply(response.value());
}

}  // namespace tessaline::coach
