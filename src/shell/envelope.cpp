#include "shell/envelope.h"

#include "shell/bridge_json_reader.h"

namespace tessaline::shell {
namespace {

Failure unreadable(const BridgeJsonReader& reader) {
  return fail("The request is not a command: " + reader.fault() + ".");
}

}  // namespace

Outcome<Envelope> read_envelope(std::string_view text) {
  // The envelope's own object does not count against the arguments' nesting limit.
  BridgeJsonReader reader(text, BridgeJsonReader::default_nesting_limit + 1);
  if (reader.peek() != '{') {
    if (!reader.skip_value() || !reader.end_of_text()) return unreadable(reader);
    return fail(kNotACommand);
  }
  reader.begin_object();
  std::optional<std::string> cmd, key;
  std::optional<std::string_view> args;
  bool cmd_is_text = true, key_is_text = true, args_is_object = true;
  // The bridge script writes `{"cmd":…,"key":…,"args":` + the page's argument text + `}`.
  // Set when the text has that shape: a fault from the arguments on lies in the page's text,
  // which then goes to the command as written, for its reader to name the argument.
  std::optional<std::size_t> args_start;
  auto refuse = [&]() -> Outcome<Envelope> {
    if (!args_start || !text.ends_with('}') || !cmd_is_text || !key_is_text) return unreadable(reader);
    std::string_view page_args = text.substr(*args_start, text.size() - 1 - *args_start);
    return Envelope{std::move(*cmd), std::move(*key), page_args, reader.fault()};
  };
  std::string member;
  for (bool more = true;;) {
    if (!reader.next_member(member, more)) return refuse();
    if (!more) break;
    std::size_t start = reader.position();  // the page's text begins right after the colon
    std::optional<char> first = reader.peek();
    if (member == "cmd" || member == "key") {
      bool& is_text = member == "cmd" ? cmd_is_text : key_is_text;
      std::optional<std::string>& slot = member == "cmd" ? cmd : key;
      is_text = first == '"';
      std::string value;
      if (!(is_text ? reader.string(value) : reader.skip_value())) return refuse();
      slot = std::move(value);
    } else if (member == "args") {
      if (!args && cmd && key && cmd_is_text && key_is_text) args_start = start;
      if (!reader.skip_value()) return refuse();
      args = text.substr(start, reader.position() - start);  // white space around it is no matter
      args_is_object = first == '{';
    } else if (!reader.skip_value()) {
      return refuse();
    }
  }
  if (!reader.end_of_text()) return refuse();
  if (!cmd || !cmd_is_text || !key_is_text || !args_is_object) return fail(kNotACommand);
  return Envelope{std::move(*cmd), key.value_or(""), args.value_or("{}"), std::nullopt};
}

}  // namespace tessaline::shell
