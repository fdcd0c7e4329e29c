// Reads bytes as exactly one JSON value, with nothing but JSON whitespace around it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tessaline::coach {

// None for anything malformed, a leading byte-order mark or a NUL byte included (the JSON library
// would skip the one and stop at the other).
std::optional<nlohmann::json> parse_strict_json(std::string_view bytes,
                                                const nlohmann::json::parser_callback_t& callback = nullptr);

}  // namespace tessaline::coach
