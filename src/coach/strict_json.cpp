#include "coach/strict_json.h"

namespace tessaline::coach {

std::optional<nlohmann::json> parse_strict_json(std::string_view bytes,
                                                const nlohmann::json::parser_callback_t& callback) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  // The JSON library takes a NUL byte for the end of the input and would accept whatever follows
  // it; JSON allows no raw NUL anywhere, so one means the bytes are malformed.
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(bytes.begin(), bytes.end(), callback, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace tessaline::coach
