// Replies written for the page in ASCII only.
#pragma once

#include <string>
#include <string_view>

namespace tessaline::shell {

// The reply with every character outside ASCII written as a JSON escape (\uXXXX, a surrogate
// pair above U+FFFF) and every malformed UTF-8 sequence as U+FFFD. A reply reaches the page as a
// JavaScript string; one of ASCII only is held as a one-byte string, which the web view builds,
// hands over and reads several times as fast as the two-byte string one curly quote would make.
// Only JSON strings hold such characters, so the page reads the same value.
std::string ascii_reply(std::string reply);

// `text` as a JSON string in ASCII, as `ascii_reply` writes it: a malformed UTF-8 sequence as U+FFFD.
std::string json_string(std::string_view text);

// A page request's answer as the bridge script reads it: '1' and the value's JSON text, or '0'
// and the error text as a JSON string, in ASCII either way.
std::string answer_reply(std::string json);
std::string error_reply(std::string_view text);

}  // namespace tessaline::shell
