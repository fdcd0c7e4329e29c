#include "shell/envelope.h"

#include "shell/bridge_json_reader.h"

namespace tessaline::shell {
namespace {

const char* const kNotACommand = "The request is not a command.";

Failure unreadable(const BridgeJsonReader& reader) {
  return fail("The request is not a command: " + reader.fault() + ".");
}

}  // namespace

Outcome<Envelope> read_envelope(std::string_view text) {
  // The envelope's own object does not count against the arguments' nesting limit.
  BridgeJsonReader reader(text, BridgeJsonReader::default_nesting_limit + 1);
  std::optional<std::string> cmd, key;
  std::optional<std::string_view> args;
  bool cmd_is_text = true, key_is_text = true, args_is_object = true;
  if (reader.peek() != '{') {
    if (!reader.skip_value() || !reader.end_of_text()) return unreadable(reader);
    return fail(kNotACommand);
  }
  reader.begin_object();
  std::string member;
  for (bool more = true;;) {
    if (!reader.next_member(member, more)) return unreadable(reader);
    if (!more) break;
    std::optional<char> first = reader.peek();
    if (member == "cmd" || member == "key") {
      bool& is_text = member == "cmd" ? cmd_is_text : key_is_text;
      std::optional<std::string>& slot = member == "cmd" ? cmd : key;
      is_text = first == '"';
      slot.emplace();
      if (!(is_text ? reader.string(*slot) : reader.skip_value())) return unreadable(reader);
    } else if (member == "args") {
      std::size_t start = reader.position();
      if (!reader.skip_value()) {
        // Cut off inside the arguments: with the command known, its reader tells the page.
        if (!cmd || !key || !cmd_is_text || !key_is_text) return unreadable(reader);
        return Envelope{std::move(*cmd), std::move(*key), std::string(text.substr(start)), reader.fault()};
      }
      args = text.substr(start, reader.position() - start);
      args_is_object = first == '{';
    } else if (!reader.skip_value()) {
      return unreadable(reader);
    }
  }
  if (!reader.end_of_text()) return unreadable(reader);
  if (!cmd || !cmd_is_text || !key_is_text || !args_is_object) return fail(kNotACommand);
  return Envelope{std::move(*cmd), key.value_or(""), std::string(args.value_or("{}")), std::nullopt};
}

}  // namespace tessaline::shell
