// A fast path for the import's arguments as the page writes them: one top-level `source`
// holding nothing but integers 0 to 255. Anything else is left to the full reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

struct ScannedSource {
  std::vector<std::uint8_t> bytes;
  std::string others_json;  // the arguments with the `source` member's value replaced by null
};

// Nothing when the text is not a well-shaped object with exactly one top-level `source` whose
// value is a plain byte array; the caller then reads the text in full.
std::optional<ScannedSource> scan_byte_source(std::string_view args_json);

}  // namespace tessaline
