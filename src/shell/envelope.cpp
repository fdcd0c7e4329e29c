#include "shell/envelope.h"

#include <nlohmann/json.hpp>

namespace tessaline::shell {
namespace {

bool take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A JSON string at the front of `text`, decoded; the text advances past it.
std::optional<std::string> take_string(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::size_t end = 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  if (end >= text.size()) return std::nullopt;
  auto decoded = nlohmann::json::parse(text.substr(0, end + 1), nullptr, false);
  if (!decoded.is_string()) return std::nullopt;
  text.remove_prefix(end + 1);
  return decoded.get<std::string>();
}

std::optional<Envelope> read_ordered(std::string_view text) {
  Envelope envelope;
  if (!take(text, "{\"cmd\":")) return std::nullopt;
  auto cmd = take_string(text);
  if (!cmd || !take(text, ",\"key\":")) return std::nullopt;
  auto key = take_string(text);
  if (!key || !take(text, ",\"args\":") || !text.ends_with('}')) return std::nullopt;
  text.remove_suffix(1);
  if (!text.starts_with('{') || !text.ends_with('}')) return std::nullopt;
  return Envelope{std::move(*cmd), std::move(*key), std::string(text)};
}

std::optional<Envelope> read_any(std::string_view text) {
  auto value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  auto cmd = value.find("cmd");
  if (cmd == value.end() || !cmd->is_string()) return std::nullopt;
  Envelope envelope{cmd->get<std::string>(), "", "{}"};
  if (auto key = value.find("key"); key != value.end() && key->is_string()) envelope.key = key->get<std::string>();
  if (auto args = value.find("args"); args != value.end()) {
    if (!args->is_object()) return std::nullopt;
    envelope.args_json = args->dump();
  }
  return envelope;
}

}  // namespace

std::optional<Envelope> read_envelope(std::string_view text) {
  if (auto envelope = read_ordered(text)) return envelope;
  return read_any(text);
}

}  // namespace tessaline::shell
