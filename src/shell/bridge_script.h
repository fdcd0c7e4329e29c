// Scripts the shell adds to every page at document start.
#pragma once

#include <string>
#include <string_view>

namespace tessaline::shell {

// Name of the page's message handler; the page posts one JSON text per request, or, when its
// arguments carry a file's bytes (`asBody`), POSTs it to the body-request address.
inline constexpr std::string_view kMessageHandler = "tessaline";

// The header that carries the invoke key of a request sent as a body, so that a body from
// anyone else is refused before it is read.
inline constexpr std::string_view kInvokeKeyHeader = "Tessaline-Invoke-Key";

// Event through which the window's close requests reach the page.
inline constexpr std::string_view kCloseRequestedEvent = "shell://close-requested";

// Defines `window.__tessalineBridge` (invoke, subscribe, deliver) carrying `invoke_key`, and
// posting bodies to `body_request_url`.
// Replies arrive as text: "1" and the JSON value, or "0" and the error text as a JSON string.
std::string bridge_script(std::string_view invoke_key, std::string_view body_request_url);

// Hands qualifying link clicks to the shell's link opener.
std::string link_opener_script();

}  // namespace tessaline::shell
