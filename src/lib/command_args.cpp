#include "lib/command_args.h"

#include "storage/value_description.h"

namespace tessaline {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view message) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(message);
}

CommandArgs::CommandArgs(std::string_view command, nlohmann::json object)
    : command_(command), object_(object.is_object() ? std::move(object) : nlohmann::json::object()) {}

CommandArgs CommandArgs::parse(std::string_view command, std::string_view args_json) {
  // The bridge script always sends an object; anything unreadable reads as no arguments.
  return CommandArgs(command, nlohmann::json::parse(args_json, nullptr, false));
}

Outcome<const nlohmann::json*> CommandArgs::member(std::string_view key) const {
  auto found = object_.find(key);
  if (found == object_.end()) {
    return fail(invalid_args(key, command_, "command " + command_ + " missing required key " + std::string(key)));
  }
  return &*found;
}

Outcome<std::string> CommandArgs::text(std::string_view key) const {
  return read(key, [](const nlohmann::json& value) -> Outcome<std::string> {
    if (!value.is_string()) return fail("invalid type: " + storage::describe_value(value) + ", expected a string");
    return value.get<std::string>();
  });
}

Outcome<nlohmann::json> CommandArgs::value(std::string_view key) const {
  return read(key, [](const nlohmann::json& value) -> Outcome<nlohmann::json> { return value; });
}

}  // namespace tessaline
