// What the shell hands to the application's command handler for each page request.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lib/outcome.h"
#include "shell/state_registry.h"

namespace tessaline::shell {

// Answers one request, exactly once, from any thread; the shell delivers it on the main thread.
class Responder {
 public:
  virtual ~Responder() = default;
  // `json` is a complete compact JSON text.
  virtual void answer_json(std::string json) = 0;
  virtual void answer_error(std::string text) = 0;
};

// The application as the command handler sees it.
class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual const StateRegistry& states() const = 0;
  virtual std::string_view identifier() const = 0;
  // Asks the event loop to exit with `code`; false when the loop is already gone.
  virtual bool request_exit(int code) = 0;
  // Releases windows and resources before the process ends outside the loop.
  virtual void pre_exit_cleanup() = 0;
  // Sends an event to every page that listens to it; `payload_json` is a JSON text.
  virtual Status emit(std::string_view event, std::string_view payload_json) = 0;
  // Whether the application menu, and its Quit, stays when the last window has gone. On this
  // desktop the menu bar sits inside the window and goes with it.
  virtual bool menu_outlives_windows() const { return false; }
};

struct CommandRequest {
  std::string name;
  // The arguments object as the page sent it, unparsed, within `text`: an import's request is
  // megabytes, and is not copied.
  std::string_view args_json;
  AppHandle* app = nullptr;
  std::unique_ptr<Responder> responder;
  std::shared_ptr<const char> text;  // the whole request as it arrived; empty when the caller keeps it
};

// Returns true when it handled the request; false leaves the request unanswered for the shell.
using CommandHandler = std::function<bool(CommandRequest&)>;

}  // namespace tessaline::shell
