// One command request as it crosses the bridge: {"cmd":…,"key":…,"args":{…}} in one JSON text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaline::shell {

struct Envelope {
  std::string cmd;
  std::string key;
  std::string args_json;  // "{}" when the page sent no arguments
};

// The bridge script writes cmd, key and args in that order, and the arguments can be tens of
// megabytes, so that shape is cut out without parsing the arguments; any other well-formed
// object is parsed whole. Nothing when the text is not such an object.
std::optional<Envelope> read_envelope(std::string_view text);

}  // namespace tessaline::shell
