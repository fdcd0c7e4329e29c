// One command request as it crosses the bridge: {"cmd":…,"key":…,"args":{…}} in one JSON text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/outcome.h"

namespace tessaline::shell {

// The answer to a text that is no command request.
inline constexpr const char* kNotACommand = "The request is not a command.";

struct Envelope {
  std::string cmd;
  std::string key;
  // Within the request's text, which it does not own: "{}" when the page sent no arguments.
  // When the text breaks from the arguments on, the arguments as the page wrote them, so that
  // the command's own reader names the fault for its argument, placed within that text.
  std::string_view args_json;
  std::optional<std::string> args_fault;  // that fault, in the reader's words
};

// Reads the text as exactly one JSON object in a single pass, its members in any order, the
// last of a repeated member winning; the arguments are checked and cut out, not built, as
// they can be tens of megabytes. A fault before arguments that follow the command and key
// refuses the request with the reader's message.
Outcome<Envelope> read_envelope(std::string_view text);

}  // namespace tessaline::shell
