// A request that carries a file's bytes is megabytes of JSON. Posted as a message, the web view
// turns it into a string in each process and the shell into UTF-8 again; as the body of a POST
// on the page's scheme it arrives as the bytes the page wrote. It is handled like any other
// request, and its answer is the response's body.
//
// Its invoke key comes in a header and is checked before a byte of the body is read, and the
// body is read piece by piece as the main loop gets to it, up to the largest request the page
// makes: the window goes on answering while it arrives.
#include <libsoup/soup.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "shell/bridge_script.h"
#include "shell/envelope.h"
#include "shell/framed_reply_responder.h"
#include "shell/invoke_key.h"
#include "shell/largest_body.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

constexpr const char* kTooLarge = "The request is larger than any the page sends.";
// One read's share: the loop serves the window between reads.
constexpr std::size_t kReadBytes = std::size_t{1} << 20;

// The reply goes back as the response's body.
std::unique_ptr<Responder> scheme_reply_responder(WebKitURISchemeRequest* request) {
  g_object_ref(request);
  return std::make_unique<FramedReplyResponder>([request](GBytes* bytes) {
    respond_with_bytes(request, bytes, "text/plain; charset=us-ascii");
    g_object_unref(request);
  });
}

using Text = std::unique_ptr<char, decltype(&std::free)>;

// One body on its way in. The buffer grows by realloc, which moves the pages of a large block
// rather than copying them, and only what is written is touched: megabytes are written once.
struct BodyRead {
  Shell& shell;
  GInputStream* stream;
  std::unique_ptr<Responder> responder;
  Text text{nullptr, &std::free};
  std::size_t size = 0;
  std::size_t capacity = 0;

  ~BodyRead() { g_object_unref(stream); }
};

void read_more(std::unique_ptr<BodyRead> read);

void finish(std::unique_ptr<BodyRead> read) {
  // The request is read as a C string: a NUL byte would cut it short unseen.
  if (read->size == 0 || std::memchr(read->text.get(), '\0', read->size) != nullptr) {
    return read->responder->answer_error(kNotACommand);
  }
  read->text.get()[read->size] = '\0';
  handle_page_request(read->shell, std::shared_ptr<const char>(read->text.release(), &std::free),
                      std::move(read->responder));
}

void on_read(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
  gssize got = g_input_stream_read_finish(read->stream, result, nullptr);
  if (got < 0) return read->responder->answer_error(kNotACommand);
  if (got == 0) return finish(std::move(read));
  read->size += static_cast<std::size_t>(got);
  if (read->size > kLargestBodyBytes) return read->responder->answer_error(kTooLarge);
  read_more(std::move(read));
}

void read_more(std::unique_ptr<BodyRead> read) {
  // One byte is kept for the terminating NUL, and one more than the largest body is asked for,
  // to tell a body of exactly that size from a larger one.
  if (read->capacity - read->size < 2) {
    std::size_t grown_to = std::min(std::max<std::size_t>(read->capacity * 2, kReadBytes), kLargestBodyBytes + 2);
    char* grown = static_cast<char*>(std::realloc(read->text.get(), grown_to));
    if (grown == nullptr) return read->responder->answer_error(kTooLarge);
    static_cast<void>(read->text.release());
    read->text.reset(grown);
    read->capacity = grown_to;
  }
  std::size_t room = std::min(read->capacity - read->size - 1, kReadBytes);
  BodyRead* pending = read.release();
  g_input_stream_read_async(pending->stream, pending->text.get() + pending->size, room, G_PRIORITY_DEFAULT, nullptr,
                            on_read, pending);
}

bool carries_invoke_key(const Shell& shell, WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* key = headers != nullptr ? soup_message_headers_get_one(headers, std::string(kInvokeKeyHeader).c_str()) : nullptr;
  return key != nullptr && invoke_key_matches(shell.invoke_key, key);
}

// A body whose announced length is already too large is refused unread.
bool announces_too_much(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  if (headers == nullptr || soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CONTENT_LENGTH) return false;
  return static_cast<std::size_t>(soup_message_headers_get_content_length(headers)) > kLargestBodyBytes;
}

}  // namespace

void serve_body_request(Shell& shell, WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path == nullptr || std::strcmp(path, kBodyRequestPath) != 0) {
    return respond_not_found(request, path != nullptr ? path : "");
  }
  auto responder = scheme_reply_responder(request);
  if (!carries_invoke_key(shell, request)) return responder->answer_error(kWrongInvokeKey);
  if (announces_too_much(request)) return responder->answer_error(kTooLarge);
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream == nullptr) return responder->answer_error(kNotACommand);
  read_more(std::unique_ptr<BodyRead>(new BodyRead{shell, stream, std::move(responder)}));
}

}  // namespace tessaline::shell
