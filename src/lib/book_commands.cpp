// The book commands: arguments read first, `SaveLock` held only over the file-system work,
// the answer written after it is released.
#include <mutex>

#include "lib/command_args.h"
#include "lib/command_bodies.h"
#include "shell/ascii_reply.h"
#include "lib/import_args.h"
#include "lib/save_lock.h"
#include "lib/startup_book_reply.h"
#include "storage/storage.h"

namespace tessaline {
namespace {

// Every book command fetches the one shared SaveLock from the app's states, so load, save and
// import never work on the manuscript folder at the same time.
SaveLock& save_lock(shell::CommandRequest& request) { return *request.app->states().get<SaveLock>(); }

// A storage failure's text passes through unchanged; a stored book becomes its JSON reply.
Outcome<std::string> book_reply(const Outcome<storage::Book>& stored) {
  if (!stored) return fail(stored.error());
  return storage::book_to_json(stored.value());
}

// A load that succeeded but found no saved book answers the JSON literal null rather than a
// failure.
Outcome<std::string> saved_book_reply(const Outcome<std::optional<storage::Book>>& loaded) {
  if (!loaded) return fail(loaded.error());
  if (!loaded.value()) return std::string("null");
  return storage::book_to_json(*loaded.value());
}

}  // namespace

void load_book(shell::CommandRequest& request) {
  std::shared_ptr<StartupBookReply> startup = request.app->states().get<StartupBookReply>();
  // This placeholder is replaced whenever no prepared reply is taken, so its empty failure text is
  // never answered.
  Outcome<std::optional<storage::Book>> loaded = fail("");
  std::optional<std::string> prepared;
  {
    std::lock_guard lock(save_lock(request).mutex);
    auto folder = storage::manuscript_dir(request.app->identifier());
    // The startup reply, when the app holds one, is offered the folder first; the book is read
    // from disk only if it yields nothing.
    if (folder && startup) prepared = startup->take(folder.value());
    if (!prepared) {
      loaded = folder ? storage::load_saved_book(folder.value()) : Outcome<std::optional<storage::Book>>(fail(folder.error()));
    }
  }
  // Both answers are written after the lock's scope has ended, so a slow responder never holds up
  // the other book commands.
  if (prepared) return request.responder->answer_json(std::move(*prepared));
  answer(*request.responder, saved_book_reply(loaded));
}

void save_book(shell::CommandRequest& request) {
  // Arguments are checked before the lock is taken, so a malformed request fails without touching
  // storage.
  CommandArgs args = CommandArgs::parse(request.name, request.args_json);
  Outcome<storage::Book> book = args.read("book", storage::book_from_arg);
  if (!book) return request.responder->answer_error(book.error());
  Outcome<storage::Book> stored = fail("");
  {
    std::lock_guard lock(save_lock(request).mutex);
    auto folder = storage::manuscript_dir(request.app->identifier());
    stored = folder ? storage::store_book(folder.value(), std::move(book).value()) : Outcome<storage::Book>(fail(folder.error()));
  }
  answer(*request.responder, book_reply(stored));
}

void import_book(shell::CommandRequest& request) {
  // fileName, the source and the book are each checked in turn, and the first failure is answered
  // alone, before any locking.
  ImportArgs args = parse_import_args(request.name, request.args_json);
  Outcome<std::string> file_name = args.others.text("fileName");
  if (!file_name) return request.responder->answer_error(file_name.error());
  Outcome<std::vector<std::uint8_t>> source = read_source(args, request.name);
  if (!source) return request.responder->answer_error(source.error());
  Outcome<storage::Book> book = args.others.read("book", storage::book_from_arg);
  if (!book) return request.responder->answer_error(book.error());
  Outcome<storage::Book> stored = fail("");
  {
    std::lock_guard lock(save_lock(request).mutex);
    auto folder = storage::manuscript_dir(request.app->identifier());
    stored = folder ? storage::import_book(folder.value(), file_name.value(), source.value(), std::move(book).value())
                    : Outcome<storage::Book>(fail(folder.error()));
  }
  answer(*request.responder, book_reply(stored));
}

void manuscript_location(shell::CommandRequest& request) {
  auto folder = storage::manuscript_dir(request.app->identifier());
  if (!folder) return request.responder->answer_error(folder.error());
  // The folder path is sent as a quoted JSON string, not as raw text.
  request.responder->answer_json(shell::json_string(folder.value().string()));
}

}  // namespace tessaline
