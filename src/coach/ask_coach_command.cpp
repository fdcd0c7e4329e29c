#include "coach/ask_coach_command.h"

#include <memory>
#include <system_error>
#include <thread>

#include "coach/coach_client.h"
#include "coach/coach_connection.h"
#include "coach/coach_payload.h"
#include "coach/coach_reply.h"
#include "shell/app_data_dir.h"

namespace tessaline::coach {
namespace {

struct Question {
  std::function<Outcome<std::string>()> ask;
  CoachAnswerHandler on_answer;
};

// An exchange may wait on the service for the whole total time-out. A thread of its own keeps that
// wait off the async runtime's workers, which the other commands' tasks share; the thread ends
// with the exchange.
void ask_on_own_thread(Question question) {
  auto owned = std::make_shared<Question>(std::move(question));
  try {
    std::thread([owned] { owned->on_answer(owned->ask()); }).detach();
  } catch (const std::system_error&) {
    owned->on_answer(fail("Writing support could not start."));
  }
}

}  // namespace

void ask_coach_detached(std::string identifier, nlohmann::json payload, CoachAnswerHandler on_answer) {
  auto ask = [identifier = std::move(identifier), payload = std::move(payload)]() -> Outcome<std::string> {
    Outcome<std::filesystem::path> data_dir = shell::app_data_dir(identifier);
    if (!data_dir) return fail("The connection folder could not be found.");
    return ask_coach_service(data_dir.value(), payload, compiled_coach_service());
  };
  ask_on_own_thread({std::move(ask), std::move(on_answer)});
}

void ask_coach_service_detached(std::filesystem::path data_dir, nlohmann::json payload, CoachService service,
                                CoachAnswerHandler on_answer) {
  auto ask = [data_dir = std::move(data_dir), payload = std::move(payload), service = std::move(service)] {
    return ask_coach_service(data_dir, payload, service);
  };
  ask_on_own_thread({std::move(ask), std::move(on_answer)});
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
