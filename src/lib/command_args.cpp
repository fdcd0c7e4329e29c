/*
 * Turns a command's argument text into one JSON object once and keeps the reader's message if that
 * fails, so each later lookup answers with that message in the bridge's "invalid args" form. parse
 * and check share read_object. parse also stores the texts of integers below the tree's range,
 * which member, text and value then use through read.
 */
#include "lib/command_args.h"

#include "shell/bridge_json_reader.h"
#include "storage/value_description.h"

namespace tessaline {
namespace {

// Reads one value and requires the text to end right after it, so `{...} x` fails as trailing
// characters. A value that reads but is no object fails as "expected a map", named with `written`
// so that a too-negative integer appears as written.
Outcome<nlohmann::json> read_object(std::string_view text, nlohmann::json& written) {
  shell::BridgeJsonReader reader(text);
  nlohmann::json object;
  if (!reader.value(object, &written) || !reader.end_of_text()) return fail(reader.fault());
  if (!object.is_object()) {
    return fail("invalid type: " + storage::describe_value(object, written) + ", expected a map");
  }
  return object;
}

}  // namespace

std::string invalid_args(std::string_view key, std::string_view command, std::string_view message) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(message);
}

CommandArgs::CommandArgs(std::string_view command, Outcome<nlohmann::json> object, nlohmann::json written)
    : command_(command), object_(std::move(object)), written_(std::move(written)) {}

CommandArgs CommandArgs::parse(std::string_view command, std::string_view args_json) {
  nlohmann::json written;
  Outcome<nlohmann::json> object = read_object(args_json, written);
  return CommandArgs(command, std::move(object), std::move(written));
}

// The object is read and dropped; only its failure is passed on.
Status CommandArgs::check(std::string_view args_json) {
  nlohmann::json written;
  Outcome<nlohmann::json> object = read_object(args_json, written);
  if (!object) return fail(object.error());
  return Done{};
}

Outcome<const nlohmann::json*> CommandArgs::member(std::string_view key) const {
  if (!object_) return fail(invalid_args(key, command_, object_.error()));
  const nlohmann::json& object = object_.value();
  auto found = object.find(key);
  if (found == object.end()) {
    return fail(invalid_args(key, command_, "command " + command_ + " missing required key " + std::string(key)));
  }
  return &*found;
}

// A static null answers for none, both when the text failed to read and when the member holds no
// such integer.
const nlohmann::json& CommandArgs::written(std::string_view key) const {
  static const nlohmann::json none;
  if (!written_.is_object()) return none;
  auto found = written_.find(key);
  return found == written_.end() ? none : *found;
}

Outcome<std::string> CommandArgs::text(std::string_view key) const {
  return read(key, [](const nlohmann::json& value, const nlohmann::json& written) -> Outcome<std::string> {
    if (!value.is_string()) {
      return fail("invalid type: " + storage::describe_value(value, written) + ", expected a string");
    }
    return value.get<std::string>();
  });
}

Outcome<nlohmann::json> CommandArgs::value(std::string_view key) const {
  return read(key, [](const nlohmann::json& value) -> Outcome<nlohmann::json> { return value; });
}

}  // namespace tessaline
