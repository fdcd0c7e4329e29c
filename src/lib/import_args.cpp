#include "lib/import_args.h"

#include "lib/byte_array_scan.h"
#include "storage/value_description.h"

namespace tessaline {
namespace {

using nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<json>;

std::string not_a_byte(const std::string& found) { return "invalid type: " + found + ", expected u8"; }

// Builds the arguments' tree, except that an array under the top-level key "source" goes
// into a byte buffer element by element.
class ImportArgsReader {
 public:
  explicit ImportArgsReader(json& root) : dom_(root, false) {}

  std::optional<Outcome<std::vector<std::uint8_t>>> take_source() { return std::move(source_); }

  bool null() { return in_bytes() ? element(not_a_byte("null")) : forward(dom_.null()); }
  bool boolean(bool value) {
    return in_bytes() ? element(not_a_byte(value ? "boolean `true`" : "boolean `false`")) : forward(dom_.boolean(value));
  }
  bool number_integer(json::number_integer_t value) {
    if (!in_bytes()) return forward(dom_.number_integer(value));
    return element("invalid value: integer `" + std::to_string(value) + "`, expected u8");
  }
  bool number_unsigned(json::number_unsigned_t value) {
    if (!in_bytes()) return forward(dom_.number_unsigned(value));
    if (value > 255) return element("invalid value: integer `" + std::to_string(value) + "`, expected u8");
    if (byte_depth_ == 1 && !fault_) bytes_.push_back(static_cast<std::uint8_t>(value));
    return true;
  }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    if (!in_bytes()) return forward(dom_.number_float(value, text));
    return element(not_a_byte("floating point `" + storage::describe_float(value) + "`"));
  }
  bool string(json::string_t& value) {
    return in_bytes() ? element(not_a_byte("string " + storage::quote_text(value))) : forward(dom_.string(value));
  }
  bool binary(json::binary_t& value) { return in_bytes() ? element(not_a_byte("bytes")) : forward(dom_.binary(value)); }
  bool start_object(std::size_t size) {
    if (in_bytes()) return nested(not_a_byte("map"));
    ++depth_;
    return forward(dom_.start_object(size));
  }
  bool key(json::string_t& name) {
    if (in_bytes()) return true;
    source_key_ = depth_ == 1 && name == "source";
    if (source_key_) source_.reset();  // a later `source` replaces an earlier one
    return dom_.key(name);
  }
  bool end_object() {
    if (in_bytes()) return leave();
    --depth_;
    return forward(dom_.end_object());
  }
  bool start_array(std::size_t size) {
    if (in_bytes()) return nested(not_a_byte("sequence"));
    if (source_key_ && depth_ == 1) {
      source_key_ = false;
      byte_depth_ = 1;
      bytes_.clear();
      fault_.reset();
      return true;
    }
    source_key_ = false;
    ++depth_;
    return forward(dom_.start_array(size));
  }
  bool end_array() {
    if (in_bytes()) return leave();
    --depth_;
    return forward(dom_.end_array());
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    return dom_.parse_error(position, token, error);
  }

 private:
  bool in_bytes() const { return byte_depth_ > 0; }
  // Any value but an array ends the chance that the key before it was `source`'s.
  bool forward(bool result) {
    source_key_ = false;
    return result;
  }
  // An element of the byte array; only the first fault counts, the rest is still read.
  bool element(std::string fault) {
    if (byte_depth_ == 1 && !fault_) fault_ = std::move(fault);
    return true;
  }
  bool nested(std::string fault) {
    element(std::move(fault));
    ++byte_depth_;
    return true;
  }
  bool leave() {
    if (--byte_depth_ == 0) {
      if (fault_) {
        source_.emplace(fail(*fault_));
      } else {
        source_.emplace(std::move(bytes_));
      }
      bytes_ = {};
    }
    return true;
  }

  DomParser dom_;
  int depth_ = 0;
  int byte_depth_ = 0;
  bool source_key_ = false;
  std::vector<std::uint8_t> bytes_;
  std::optional<std::string> fault_;
  std::optional<Outcome<std::vector<std::uint8_t>>> source_;
};

}  // namespace

ImportArgs parse_import_args(std::string_view command, std::string_view args_json) {
  if (auto scanned = scan_byte_source(args_json)) {
    json others = json::parse(scanned->others_json, nullptr, false);
    if (others.is_object()) return ImportArgs{CommandArgs(command, std::move(others)), std::move(scanned->bytes)};
  }
  json root;
  ImportArgsReader reader(root);
  bool complete = json::sax_parse(args_json, &reader, nlohmann::detail::input_format_t::json, false);
  if (!complete) return ImportArgs{CommandArgs(command, json::object()), std::nullopt};
  return ImportArgs{CommandArgs(command, std::move(root)), reader.take_source()};
}

Outcome<std::vector<std::uint8_t>> read_source(ImportArgs& args, std::string_view command) {
  if (args.source) {
    if (!*args.source) return fail(invalid_args("source", command, args.source->error()));
    return std::move(args.source->value());
  }
  // Not an array (or absent): the usual reader gives the missing-key or type text.
  return args.others.read("source", [](const json& value) -> Outcome<std::vector<std::uint8_t>> {
    return fail("invalid type: " + storage::describe_value(value) + ", expected a sequence");
  });
}

}  // namespace tessaline
