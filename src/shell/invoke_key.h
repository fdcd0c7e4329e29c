// The per-run secret that the bridge script carries and every command request must repeat.
#pragma once

#include <string>
#include <string_view>

namespace tessaline::shell {

// 32 bytes from the operating system's random source, as 64 lower-case hex digits.
// A failing entropy source is a fault: the process aborts.
std::string make_invoke_key();

// The answer to a request without this run's key.
inline constexpr const char* kWrongInvokeKey = "The request does not carry this window's invoke key.";

// Compares in time independent of where the texts differ.
bool invoke_key_matches(std::string_view expected, std::string_view given);

}  // namespace tessaline::shell
