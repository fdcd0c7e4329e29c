// The import's arguments: a manuscript of up to ten mebibytes arrives as a JSON array of
// integers, so `source` is read straight into bytes while the rest is read as usual, all
// in one pass with the same reader and rules as every other command's arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/command_args.h"

namespace tessaline {

struct ImportArgs {
  CommandArgs others;  // every member but an array-valued `source`, or the text's fault
  // Set when the last `source` member was an array: its bytes, or the first element's fault.
  std::optional<Outcome<std::vector<std::uint8_t>>> source;
};

ImportArgs parse_import_args(std::string_view command, std::string_view args_json);

// The `source` argument: the bytes, or the bridge's failure for a missing or malformed one.
Outcome<std::vector<std::uint8_t>> read_source(ImportArgs& args, std::string_view command);

}  // namespace tessaline
