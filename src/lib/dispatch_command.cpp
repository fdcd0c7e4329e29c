#include "lib/dispatch_command.h"

#include <array>
#include <memory>
#include <string_view>

#include "lib/command_args.h"
#include "lib/command_bodies.h"
#include "shell/async_runtime.h"

namespace tessaline {
namespace {

enum class Runs { AtOnce, AsTask };

// Whether the command's body reads arguments of the page (and so refuses an unreadable text).
enum class Reads { Nothing, Arguments };

struct Row {
  std::string_view name;
  Runs runs;
  Reads reads;
  void (*body)(shell::CommandRequest&);
};

constexpr std::array<Row, 11> kCommands = {{
    {"quit_app", Runs::AtOnce, Reads::Nothing, quit_app},
    {"load_book", Runs::AtOnce, Reads::Nothing, load_book},
    {"save_book", Runs::AtOnce, Reads::Arguments, save_book},
    {"import_book", Runs::AtOnce, Reads::Arguments, import_book},
    {"manuscript_location", Runs::AtOnce, Reads::Nothing, manuscript_location},
    {"account_begin", Runs::AtOnce, Reads::Arguments, account_begin},
    {"account_status", Runs::AtOnce, Reads::Nothing, account_status},
    {"account_sign_out", Runs::AtOnce, Reads::Nothing, account_sign_out},
    {"account_finish", Runs::AsTask, Reads::Nothing, account_finish},
    {"ask_coach", Runs::AsTask, Reads::Arguments, ask_coach},
    {"proofread", Runs::AsTask, Reads::Arguments, proofread},
}};

// Runs the body, unless the command takes no argument and its text is not one JSON object:
// such a text is refused with the reader's message like any other.
void run(const Row& row, shell::CommandRequest& request) {
  if (row.reads == Reads::Nothing) {
    Status readable = CommandArgs::check(request.args_json);
    if (!readable) return request.responder->answer_error(readable.error());
  }
  row.body(request);
}

}  // namespace

bool dispatch_command(shell::CommandRequest& request) {
  for (const Row& row : kCommands) {
    if (row.name != request.name) continue;
    if (row.runs == Runs::AtOnce) {
      run(row, request);
    } else {
      // The task reads its own arguments; the main thread moves on at once.
      auto owned = std::make_shared<shell::CommandRequest>(std::move(request));
      shell::AsyncRuntime::get().spawn([owned, &row] { run(row, *owned); });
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
