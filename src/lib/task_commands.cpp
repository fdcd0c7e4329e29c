// The commands that run as tasks: they read their own arguments on a worker thread.
#include <memory>

#include "coach/ask_coach_command.h"
#include "lib/command_args.h"
#include "lib/command_bodies.h"
#include "shell/ascii_reply.h"
#include "proofreading/proofread_command.h"

namespace tessaline {

void proofread(shell::CommandRequest& request) {
  CommandArgs args = CommandArgs::parse(request.name, request.args_json);
  Outcome<std::string> text = args.text("text");
  if (!text) return request.responder->answer_error(text.error());
  Outcome<std::string> language = args.text("language");
  if (!language) return request.responder->answer_error(language.error());
  // Answered later, once the check is done; the request itself ends with this task.
  std::shared_ptr<shell::Responder> responder(std::move(request.responder));
  proofreading::proofread_section(*request.app, text.value(), language.value(),
                                  [responder](Outcome<std::string> reply) { answer(*responder, std::move(reply)); });
}

void ask_coach(shell::CommandRequest& request) {
  CommandArgs args = CommandArgs::parse(request.name, request.args_json);
  Outcome<nlohmann::json> payload = args.value("payload");
  if (!payload) return request.responder->answer_error(payload.error());
  // The answer comes later from the question's own thread; this worker is free at once.
  std::shared_ptr<shell::Responder> responder = std::move(request.responder);
  coach::ask_coach_detached(std::string(request.app->identifier()), std::move(payload).value(),
                            [responder](Outcome<std::string> reply) {
                              if (!reply) return responder->answer_error(reply.error());
                              responder->answer_json(shell::json_string(reply.value()));
                            });
}

}  // namespace tessaline
