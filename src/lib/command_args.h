// Reading a command's arguments, with the bridge's texts for a missing or malformed one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "lib/outcome.h"

namespace tessaline {

// "invalid args `{key}` for command `{command}`: {message}"
std::string invalid_args(std::string_view key, std::string_view command, std::string_view message);

class CommandArgs {
  // A reader takes the member, and may take too the written text of each integer in it that
  // is too far below zero for the tree (null where there is none).
  template <class Reader>
  static auto call(Reader& reader, const nlohmann::json& value, const nlohmann::json& written) {
    if constexpr (std::is_invocable_v<Reader&, const nlohmann::json&, const nlohmann::json&>) {
      return reader(value, written);
    } else {
      return reader(value);
    }
  }

 public:
  // `object` is the arguments read, or the reader's message for a text that is not one JSON
  // object; that message then answers every key the command asks for. `written` holds the
  // reader's texts of integers below the tree's range, at their places in `object`.
  CommandArgs(std::string_view command, Outcome<nlohmann::json> object, nlohmann::json written = nullptr);
  static CommandArgs parse(std::string_view command, std::string_view args_json);
  // For a command that reads no argument: the reader's message when the text is not one object.
  static Status check(std::string_view args_json);

  // The member `key`, or the failure in the bridge's form for a missing key or unreadable text.
  Outcome<const nlohmann::json*> member(std::string_view key) const;
  Outcome<std::string> text(std::string_view key) const;
  Outcome<nlohmann::json> value(std::string_view key) const;

  // Reads `key` with `reader`, wrapping the reader's message in the bridge's form.
  template <class Reader>
  auto read(std::string_view key, Reader reader) const
      -> decltype(call(reader, std::declval<const nlohmann::json&>(), std::declval<const nlohmann::json&>())) {
    auto found = member(key);
    if (!found) return fail(found.error());
    auto result = call(reader, *found.value(), written(key));
    if (!result) return fail(invalid_args(key, command_, result.error()));
    return result;
  }

 private:
  const nlohmann::json& written(std::string_view key) const;

  std::string command_;
  Outcome<nlohmann::json> object_;
  nlohmann::json written_;
};

}  // namespace tessaline
