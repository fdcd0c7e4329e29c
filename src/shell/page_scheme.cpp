// Serves the embedded page, unpacked ahead of its requests; a POST is a page request sent as a
// body.
#include <cstring>

#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// Picks the content type from the path's ending alone, so "/index.html" gets text/html; any other
// ending, or none, gets the generic byte type.
const char* content_type(std::string_view path) {
  if (path.ends_with(".html")) return "text/html";
  if (path.ends_with(".js")) return "text/javascript";
  if (path.ends_with(".css")) return "text/css";
  if (path.ends_with(".svg")) return "image/svg+xml";
  if (path.ends_with(".png")) return "image/png";
  return "application/octet-stream";
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // A POST goes to the body-request path before any asset lookup, so it never reads an asset. A
  // null method is treated as a read.
  if (method != nullptr && std::strcmp(method, "POST") == 0) return serve_body_request(shell, request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // May block until the unpacking thread reaches this asset. The result is a new reference, which
  // is why it is released after the response is sent.
  GBytes* payload = shell.page->bytes(path != nullptr ? path : "");
  if (payload == nullptr) return respond_not_found(request, path != nullptr ? path : "");
  respond_with_bytes(request, payload, content_type(path));
  g_bytes_unref(payload);
}

}  // namespace

// The caller's reference to `bytes` is left untouched; the stream takes the bytes as they are, and
// the declared length is the buffer's full size.
void respond_with_bytes(WebKitURISchemeRequest* request, GBytes* bytes, const char* content_type) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, content_type);
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, response);
  // Only the two references made here are dropped once the request has been finished with the
  // response.
  g_object_unref(response);
  g_object_unref(stream);
}

void respond_not_found(WebKitURISchemeRequest* request, const char* path) {
  GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s was not found", path);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void register_page_scheme(Shell& shell, WebKitWebContext* context) {
  // The function-local flag makes registration happen once per process, so a later call does
  // nothing even when it passes another context or shell.
  static bool registered = false;
  if (registered) return;
  registered = true;
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve, &shell, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Pages on the scheme count as a secure origin, and cross-origin requests to the scheme are
  // allowed.
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

}  // namespace tessaline::shell
