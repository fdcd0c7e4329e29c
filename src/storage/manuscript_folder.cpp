/*
 * Finds where the manuscript folder lies and reads the names inside it. A revision folder's name
 * is the prefix plus a decimal number, the save pointer holds such a number amid white space, and
 * a revision's book file is found by trying known names in turn. Numbers go through parse_decimal,
 * which accepts only an optional plus and digits that fit in 64 bits.
 */
#include "storage/manuscript_folder.h"

#include <charconv>

#include "shell/app_data_dir.h"
#include "storage/file_system.h"

namespace tessaline::storage {
namespace {

// Byte length of a Unicode white-space character at the start of `text`, or 0.
std::size_t leading_space(std::string_view text) {
  static constexpr std::string_view wide[] = {
      "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
      "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
  // The space and the bytes from tab through carriage return take one byte each. Other white space
  // is matched against its UTF-8 form in the table.
  if (!text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))) return 1;
  for (std::string_view space : wide) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

std::size_t trailing_space(std::string_view text) {
  // Each white-space character in the table takes at most three bytes, so tails of one to three
  // bytes are tried. A tail counts only if it is exactly one such character.
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    std::string_view tail = text.substr(text.size() - length);
    if (leading_space(tail) == length) return length;
  }
  return 0;
}

std::string_view trim(std::string_view text) {
  while (std::size_t n = leading_space(text)) text.remove_prefix(n);
  while (std::size_t n = trailing_space(text)) text.remove_suffix(n);
  return text;
}

std::optional<std::uint64_t> parse_decimal(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Every byte is checked first because from_chars would stop at the first non-digit and accept
  // the prefix; a minus fails here too.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value above 2^64 - 1 fails here with result_out_of_range, so "18446744073709551616" gives
  // nothing.
  if (ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

Outcome<std::filesystem::path> manuscript_dir(std::string_view identifier) {
  Outcome<std::filesystem::path> data = shell::app_data_dir(identifier);
  if (!data) return fail(data.error());
  return data.value() / "manuscript";
}

std::string revision_folder_name(std::uint64_t revision) {
  return std::string(revision_prefix) + std::to_string(revision);
}

std::optional<std::uint64_t> parse_save_pointer(std::string_view text) { return parse_decimal(trim(text)); }

std::optional<std::uint64_t> revision_of(std::string_view name) {
  if (!name.starts_with(revision_prefix)) return std::nullopt;
  return parse_decimal(name.substr(revision_prefix.size()));
}

std::filesystem::path book_file_of(FileSystem& fs, const std::filesystem::path& revision_folder) {
  // Names are tried in order and the first one present wins. A revision with none of them yields a
  // book.json path that does not exist.
  for (const char* name : {book_file_name, "workspace-notes.json", "workspace.json"}) {
    if (fs.exists(revision_folder / name)) return revision_folder / name;
  }
  return revision_folder / "book.json";
}

}  // namespace tessaline::storage
