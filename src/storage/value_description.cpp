/*
 * Builds the wording readers use to name a JSON value they did not expect. Each JSON kind maps to
 * a fixed word, and scalars add their value in backquotes. Floats go through `describe_float`,
 * which takes the shortest round-trip digits from `std::to_chars` and lays them out again. Strings
 * reuse the JSON emitter's escaping.
 */
#include "storage/value_description.h"

#include "storage/json_emitter.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tessaline::storage {

std::string describe_float(double value) {
  // NaN and the infinities are handled before `to_chars`, because the layout below expects digits
  // and an exponent.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "inf" : "-inf");
  // The shortest round-trip digits, then laid out plainly for magnitudes from 1e-5 up to
  // 1e16 and in exponent form beyond ("1e300", "1.5e-7").
  char buffer[64];
  // Scientific format with no precision gives the shortest digits that read back exactly. `fabs`
  // strips the sign, and `signbit` restores it below, which also keeps -0.0 as "-0.0". For
  // example, 123.456 becomes "1.23456e+02".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t e = scientific.find('e');
  std::string digits(scientific.substr(0, e));
  // "1.23456" becomes "123456"; a single digit such as "3" has no point to drop.
  if (digits.size() > 1) digits.erase(1, 1);  // drop the point
  // `stoi` reads "+02" as 2 and "-07" as -7.
  int exponent = std::stoi(std::string(scientific.substr(e + 1)));
  int length = static_cast<int>(digits.size());
  int point = exponent + 1;  // digits before the decimal point
  std::string text = std::signbit(value) ? "-" : "";
  // Whole numbers: for 1e15 the digits are "1" and point is 16, so 15 zeros and ".0" follow. For
  // 1e16 point is 17, so it falls through to the exponent form.
  if (point >= length && point <= 16) {
    text += digits + std::string(static_cast<std::size_t>(point - length), '0') + ".0";
  } else if (point > 0 && point <= 16) {
    // For 123.456, point is 3 and length is 6, which gives "123" + "." + "456".
    text += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  } else if (point > -5 && point <= 0) {
    // For 0.00001 the exponent is -5 and point is -4, which gives "0.0000" + "1". For 1e-6 point
    // is -5, so it takes the exponent form.
    text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else {
    // For 1.5e-7 this gives "1", then ".5", then "e-7".
    text += digits.substr(0, 1);
    if (length > 1) text += "." + digits.substr(1);
    text += "e" + std::to_string(exponent);
  }
  return text;
}

std::string quote_text(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

std::string describe_value(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::null: return "null";
    case Type::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    // Signed and unsigned integers are read by their own types, so 18446744073709551615 prints in
    // full.
    case Type::number_integer: return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case Type::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case Type::number_float: return "floating point `" + describe_float(value.get<double>()) + "`";
    case Type::string: return "string " + quote_text(value.get_ref<const std::string&>());
    case Type::array: return "sequence";
    case Type::object: return "map";
    case Type::binary: return "bytes";
    // Discarded values, and any type not listed, fall through to the generic word "value".
    case Type::discarded: break;
  }
  return "value";
}

std::string describe_value(const nlohmann::json& value, const nlohmann::json& written) {
  // A double paired with kept text is named as an integer using that text verbatim, not the
  // rounded double.
  if (value.is_number_float() && written.is_string()) return "integer `" + written.get<std::string>() + "`";
  return describe_value(value);
}

}  // namespace tessaline::storage
