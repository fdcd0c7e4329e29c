// The account commands as the bridge sees them: arguments first, then the bodies.
#include "account/account_commands.h"

#include "lib/command_args.h"
#include "lib/command_bodies.h"

namespace tessaline {
namespace {

account::AccountState& state_of(shell::CommandRequest& request) {
  return *request.app->states().get<account::AccountState>();
}

}  // namespace

void account_begin(shell::CommandRequest& request) {
  CommandArgs args = CommandArgs::parse(request.name, request.args_json);
  // The texts are read, and so checked, but sign-in is not configured.
  Outcome<std::string> nonce = args.text("nonce");
  if (!nonce) return request.responder->answer_error(nonce.error());
  Outcome<std::string> verifier = args.text("verifier");
  if (!verifier) return request.responder->answer_error(verifier.error());
  request.responder->answer_error(std::string(account::kNotConfigured));
}

void account_status(shell::CommandRequest& request) {
  request.responder->answer_json(account::account_status(state_of(request)));
}

void account_sign_out(shell::CommandRequest& request) {
  account::account_sign_out(state_of(request));
  request.responder->answer_json("null");
}

void account_finish(shell::CommandRequest& request) {
  request.responder->answer_error(std::string(account::kNotConfigured));
}

}  // namespace tessaline
