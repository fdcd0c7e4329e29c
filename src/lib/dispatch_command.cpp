#include "lib/dispatch_command.h"

#include <array>
#include <memory>
#include <string_view>

#include "lib/command_bodies.h"
#include "shell/async_runtime.h"

namespace tessaline {
namespace {

enum class Runs { AtOnce, AsTask };

struct Row {
  std::string_view name;
  Runs runs;
  void (*body)(shell::CommandRequest&);
};

constexpr std::array<Row, 11> kCommands = {{
    {"quit_app", Runs::AtOnce, quit_app},
    {"load_book", Runs::AtOnce, load_book},
    {"save_book", Runs::AtOnce, save_book},
    {"import_book", Runs::AtOnce, import_book},
    {"manuscript_location", Runs::AtOnce, manuscript_location},
    {"account_begin", Runs::AtOnce, account_begin},
    {"account_status", Runs::AtOnce, account_status},
    {"account_sign_out", Runs::AtOnce, account_sign_out},
    {"account_finish", Runs::AsTask, account_finish},
    {"ask_coach", Runs::AsTask, ask_coach},
    {"proofread", Runs::AsTask, proofread},
}};

}  // namespace

bool dispatch_command(shell::CommandRequest& request) {
  for (const Row& row : kCommands) {
    if (row.name != request.name) continue;
    if (row.runs == Runs::AtOnce) {
      row.body(request);
    } else {
      // The task reads its own arguments; the main thread moves on at once.
      auto owned = std::make_shared<shell::CommandRequest>(std::move(request));
      shell::AsyncRuntime::get().spawn([owned, body = row.body] { body(*owned); });
    }
    return true;
  }
  return false;
}

void answer(shell::Responder& responder, Outcome<std::string> json) {
  if (json) {
    responder.answer_json(std::move(json).value());
  } else {
    responder.answer_error(json.error());
  }
}

}  // namespace tessaline
