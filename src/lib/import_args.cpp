#include "lib/import_args.h"

#include "shell/bridge_json_reader.h"
#include "storage/value_description.h"

namespace tessaline {
namespace {

using nlohmann::json;
using shell::BridgeJsonReader;
using shell::JsonNumber;
using Bytes = std::vector<std::uint8_t>;

std::string not_a_byte(const std::string& found) { return "invalid type: " + found + ", expected u8"; }
std::string bad_byte(std::string_view integer) { return "invalid value: integer `" + std::string(integer) + "`, expected u8"; }

// Why a number is no byte, or nothing when it is one.
std::optional<std::string> number_fault(const JsonNumber& number) {
  switch (number.kind) {
    case JsonNumber::Kind::integer:
      if (number.negative && number.magnitude != 0) return bad_byte(number.text);
      if (number.magnitude > 255) return bad_byte(number.text);
      return std::nullopt;
    case JsonNumber::Kind::wide_integer:
      // Below every integer type's range it is still an integer; above, floating point.
      if (number.negative) return bad_byte(number.text);
      [[fallthrough]];
    case JsonNumber::Kind::floating: break;
  }
  return not_a_byte("floating point `" + storage::describe_float(number.floating) + "`");
}

// The array at the reader, element by element; only the first fault counts, and the rest
// is still read, since the text must be well-formed all the same.
bool read_bytes(BridgeJsonReader& reader, Outcome<Bytes>& out) {
  Bytes bytes;
  std::optional<std::string> fault;
  if (!reader.begin_array()) return false;
  for (;;) {
    reader.small_integers(fault ? nullptr : &bytes);
    bool more = false;
    if (!reader.next_element(more)) return false;
    if (!more) break;
    std::optional<char> first = reader.peek();
    if (first == '-' || (first >= '0' && first <= '9')) {
      JsonNumber number;
      if (!reader.number(number)) return false;
      if (fault) continue;
      fault = number_fault(number);
      if (!fault) bytes.push_back(static_cast<std::uint8_t>(number.magnitude));
    } else {
      json element;
      if (!reader.value(element)) return false;
      if (!fault) fault = not_a_byte(storage::describe_value(element));
    }
  }
  if (fault) {
    out = fail(*fault);
  } else {
    out = std::move(bytes);
  }
  return true;
}

// The members in text order; the last of a repeated key wins, `source` included. `written`
// receives the texts of integers too far below zero for the tree, as the reader keeps them.
bool read_members(BridgeJsonReader& reader, json& others, json& written, std::optional<Outcome<Bytes>>& source) {
  others = json::object();
  written = json::object();
  if (!reader.begin_object()) return false;
  std::string key;
  for (;;) {
    bool more = false;
    if (!reader.next_member(key, more)) return false;
    if (!more) return reader.end_of_text();
    json member_written;
    if (key == "source") {
      source.reset();
      others.erase(key);
      written.erase(key);
      if (reader.peek() == '[') {
        source.emplace(Bytes{});
        if (!read_bytes(reader, *source)) return false;
        continue;
      }
    }
    if (!reader.value(others[key], &member_written)) return false;
    if (member_written.is_null()) {
      written.erase(key);  // what an earlier occurrence left
    } else {
      written[key] = std::move(member_written);
    }
  }
}

}  // namespace

ImportArgs parse_import_args(std::string_view command, std::string_view args_json) {
  BridgeJsonReader reader(args_json);
  // Not an object at all: the usual reader says what it is.
  if (reader.peek() != '{') return ImportArgs{CommandArgs::parse(command, args_json), std::nullopt};
  json others;
  json written;
  std::optional<Outcome<Bytes>> source;
  if (!read_members(reader, others, written, source)) {
    return ImportArgs{CommandArgs(command, fail(reader.fault())), std::nullopt};
  }
  return ImportArgs{CommandArgs(command, std::move(others), std::move(written)), std::move(source)};
}

Outcome<Bytes> read_source(ImportArgs& args, std::string_view command) {
  if (args.source) {
    if (!*args.source) return fail(invalid_args("source", command, args.source->error()));
    return std::move(args.source->value());
  }
  // Not an array (or absent, or the text unreadable): the usual reader gives the text.
  return args.others.read("source", [](const json& value, const json& written) -> Outcome<Bytes> {
    return fail("invalid type: " + storage::describe_value(value, written) + ", expected a sequence");
  });
}

}  // namespace tessaline
