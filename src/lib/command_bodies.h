// The bodies behind the command table. Each reads its arguments, runs and answers once.
#pragma once

#include "shell/command_request.h"

namespace tessaline {

void quit_app(shell::CommandRequest& request);
void load_book(shell::CommandRequest& request);
void save_book(shell::CommandRequest& request);
void import_book(shell::CommandRequest& request);
void manuscript_location(shell::CommandRequest& request);
void account_begin(shell::CommandRequest& request);
void account_status(shell::CommandRequest& request);
void account_sign_out(shell::CommandRequest& request);
// Task bodies: run on the async runtime's workers.
void account_finish(shell::CommandRequest& request);
void ask_coach(shell::CommandRequest& request);
void proofread(shell::CommandRequest& request);

// Answers with the JSON text, or with the failure's text.
void answer(shell::Responder& responder, Outcome<std::string> json);

}  // namespace tessaline
