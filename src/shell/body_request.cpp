// A request that carries a file's bytes is megabytes of JSON. Posted as a message, the web view
// turns it into a string in each process and the shell into UTF-8 again; as the body of a POST
// on the page's scheme it arrives as the bytes the page wrote. It is handled like any other
// request, and its answer is the response's body.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "shell/framed_reply_responder.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// The reply goes back as the response's body.
std::unique_ptr<Responder> scheme_reply_responder(WebKitURISchemeRequest* request) {
  g_object_ref(request);
  return std::make_unique<FramedReplyResponder>([request](GBytes* bytes) {
    respond_with_bytes(request, bytes, "text/plain; charset=us-ascii");
    g_object_unref(request);
  });
}

using Text = std::unique_ptr<char, decltype(&std::free)>;

// The whole body as a C string, read at once (the web view holds it in memory already), or
// null when it cannot be read. The buffer grows by realloc, which moves the pages of a large
// block rather than copying them, and only what is written is touched: megabytes are written once.
Text read_body(WebKitURISchemeRequest* request, std::size_t& size) {
  Text text(nullptr, &std::free);
  size = 0;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream == nullptr) return text;
  std::size_t capacity = 0;
  for (;;) {
    if (capacity - size < 2) {
      capacity = std::max<std::size_t>(capacity * 2, 1 << 20);
      char* grown = static_cast<char*>(std::realloc(text.get(), capacity));
      if (grown == nullptr) break;
      static_cast<void>(text.release());
      text.reset(grown);
    }
    // One byte is kept for the terminating NUL.
    gssize read = g_input_stream_read(stream, text.get() + size, capacity - size - 1, nullptr, nullptr);
    if (read == 0) {
      text.get()[size] = '\0';
      g_object_unref(stream);
      return text;
    }
    if (read < 0) break;
    size += static_cast<std::size_t>(read);
  }
  g_object_unref(stream);
  text.reset();
  return text;
}

}  // namespace

void serve_body_request(Shell& shell, WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path == nullptr || std::strcmp(path, kBodyRequestPath) != 0) {
    return respond_not_found(request, path != nullptr ? path : "");
  }
  auto responder = scheme_reply_responder(request);
  std::size_t size = 0;
  Text body = read_body(request, size);
  // The request is read as a C string: a NUL byte would cut it short unseen.
  if (!body || size == 0 || std::memchr(body.get(), '\0', size) != nullptr) {
    return responder->answer_error("The request is not a command.");
  }
  handle_page_request(shell, std::shared_ptr<const char>(body.release(), &std::free), std::move(responder));
}

}  // namespace tessaline::shell
