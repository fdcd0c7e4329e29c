// How a reader names the JSON value it did not expect, in its fault messages.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tessaline::storage {

// "null", "boolean `true`", "integer `-1`", "floating point `2.5`", "string \"x\"", "sequence", "map".
std::string describe_value(const nlohmann::json& value);
// The same, but an integer below -2^63, which the tree holds as the nearest double, is named
// as written when `written` is its text (as the bridge's reader keeps it).
std::string describe_value(const nlohmann::json& value, const nlohmann::json& written);

// Shortest text that reads back as the same double: plain from 1e-5 up to 1e16, whole numbers
// with ".0" ("3.0"), and with an exponent beyond ("1e300", "1.5e-7").
std::string describe_float(double value);

// A text between double quotation marks, with '"', '\' and control characters escaped.
std::string quote_text(std::string_view text);

}  // namespace tessaline::storage
