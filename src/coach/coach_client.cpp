/*
 * Performs one HTTPS POST through libcurl, reached through the loaded CurlLibrary table. build
 * creates an easy handle and sets the service's roots, time-outs, HTTPS-only and no-redirect
 * options on it. post adds the headers, the body and two callbacks, which share an Exchange on
 * post's stack. It then sorts the result: a completed transfer gives its status and body, while a
 * failed one is reported as too large, as interrupted after the response began, or as a send
 * failure named from the curl code.
 */
#include "coach/coach_client.h"

#include <algorithm>
#include <array>

#include "coach/curl_library.h"

namespace tessaline::coach {
namespace {

// Used only once a client has been built, which loaded the library.
const CurlLibrary& curl() { return *curl_library(); }

// on_header and on_body share this struct for one perform. It lives on post's stack, which works
// because easy_perform runs the callbacks before it returns.
struct Exchange {
  CURL* handle = nullptr;
  bool response_arrived = false;  // the final status line and headers are in
  bool too_large = false;
  std::string body;
};

// Owns the header list for the whole of post. libcurl uses the list during the perform without
// copying it, so the list must outlive easy_perform.
struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl().slist_free_all(list); }
  bool add(const std::string& line) {
    // slist_append returns null on failure and leaves the old list intact. `list` is replaced only
    // on success, so the destructor still frees every line added.
    curl_slist* grown = curl().slist_append(list, line.c_str());
    if (grown == nullptr) return false;
    list = grown;
    return true;
  }
};

// The blank line after a final (non-1xx) header block means the response has begun; a failure
// from then on interrupts the answer instead of the sending.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  // Only the blank line that ends a header block matters; every other header line is accepted
  // unchanged.
  if (line != "\r\n" && line != "\n") return size * count;
  long status = 0;
  // Interim 1xx blocks such as 100 Continue also end in a blank line, so only a status of at least
  // 200 marks the real response.
  if (curl().easy_getinfo(exchange.handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200) {
    exchange.response_arrived = true;
  }
  return size * count;
}

// Returning less than given aborts the transfer, so an oversized answer is never read to its end.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  std::size_t bytes = size * count;
  // Example: with 127,990 bytes held, a 20-byte chunk would make 128,010, so the whole chunk is
  // refused. The body therefore never exceeds max_answer_body_bytes.
  if (exchange.body.size() + bytes > max_answer_body_bytes) {
    exchange.too_large = true;
    return 0;
  }
  exchange.body.append(data, bytes);
  return bytes;
}

bool is_connect_failure(CURLcode code) {
  constexpr std::array connect_failures{
      CURLE_COULDNT_RESOLVE_PROXY, CURLE_COULDNT_RESOLVE_HOST, CURLE_COULDNT_CONNECT, CURLE_SSL_CONNECT_ERROR,
      CURLE_SSL_CERTPROBLEM,       CURLE_SSL_CIPHER,           CURLE_PEER_FAILED_VERIFICATION,
      CURLE_SSL_CACERT_BADFILE,    CURLE_SSL_ISSUER_ERROR,     CURLE_SSL_PINNEDPUBKEYNOTMATCH,
      CURLE_SSL_INVALIDCERTSTATUS, CURLE_PROXY};
  return std::ranges::find(connect_failures, code) != connect_failures.end();
}

// The time-out test comes first, so a time-out during connecting also reads as timed out, as the
// handshake test expects.
std::string send_failure_text(CURLcode code) {
  const char* reason = code == CURLE_OPERATION_TIMEDOUT ? "The request timed out"
                       : is_connect_failure(code)       ? "The network connection failed"
                                                        : "The request could not be sent";
  return std::string("Marlowen could not reach its Cloudflare service. ") + reason +
         ". Run npm run coach:diagnose in Terminal to check the connection.";
}

// The method and the endpoint. A URL the client cannot use shows only when the request is sent.
void coach_request(CURL* handle, const std::string& endpoint) {
  (void)curl().easy_setopt(handle, CURLOPT_URL, endpoint.c_str());
  (void)curl().easy_setopt(handle, CURLOPT_POST, 1L);
}

bool configure(CURL* handle, const CoachService& service) {
  // CURL_BLOB_COPY makes libcurl copy the PEM text, so the blob need not outlive configure. The
  // const_cast is needed only because curl_blob's data pointer is not const.
  curl_blob roots{const_cast<char*>(service.root_certificates.data()), service.root_certificates.size(),
                  CURL_BLOB_COPY};
  // Only the built-in roots: no bundle file or folder of the machine is consulted.
  return curl().easy_setopt(handle, CURLOPT_CAINFO_BLOB, &roots) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_CAINFO, nullptr) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_CAPATH, nullptr) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         // A proxy's answer to CONNECT must not count as the service's response.
         curl().easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(service.connect_timeout.count())) ==
             CURLE_OK &&
         curl().easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(service.total_timeout.count())) == CURLE_OK;
}

}  // namespace

void CoachClient::Release::operator()(CURL* handle) const { curl().easy_cleanup(handle); }

Outcome<CoachClient> CoachClient::build(const CoachService& service) {
  const CurlLibrary* library = curl_library();
  // A null library means libcurl could not be loaded. That case and a failed easy_init both give
  // the start failure.
  CURL* handle = library != nullptr ? library->easy_init() : nullptr;
  if (handle == nullptr) return fail("Writing support could not start.");
  // The client takes ownership before configure runs, so a failed configuration still frees the
  // handle through Release when `client` is destroyed.
  CoachClient client(handle, service.endpoint);
  if (!configure(handle, service)) return fail("Writing support could not start.");
  return client;
}

Outcome<CoachResponse> CoachClient::post(std::string_view token, const std::string& body) {
  CURL* handle = handle_.get();
  coach_request(handle, endpoint_);
  Exchange exchange;
  exchange.handle = handle;
  HeaderList headers;
  // Any failed step stops the chain, and the failure uses CURLE_FAILED_INIT, which gives the
  // could-not-be-sent reason. POSTFIELDS points at `body` without copying it, so `body` must stay
  // alive through easy_perform. The explicit size means libcurl never measures the body with
  // strlen.
  bool ready = headers.add("authorization: Bearer " + std::string(token)) &&
               headers.add("content-type: application/json") &&
               curl().easy_setopt(handle, CURLOPT_HTTPHEADER, headers.list) == CURLE_OK &&
               curl().easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) ==
                   CURLE_OK &&
               curl().easy_setopt(handle, CURLOPT_POSTFIELDS, body.data()) == CURLE_OK &&
               curl().easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK &&
               curl().easy_setopt(handle, CURLOPT_HEADERDATA, &exchange) == CURLE_OK &&
               curl().easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK &&
               curl().easy_setopt(handle, CURLOPT_WRITEDATA, &exchange) == CURLE_OK;
  if (!ready) return fail(send_failure_text(CURLE_FAILED_INIT));
  CURLcode sent = curl().easy_perform(handle);
  if (sent == CURLE_OK) {
    long status = 0;
    curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Every completed exchange becomes a CoachResponse that counts as a success only for 2xx. The
    // body of a 302 or 401 is kept so the reply reader can report the service's own error.
    return CoachResponse{status >= 200 && status <= 299, std::move(exchange.body)};
  }
  // too_large is checked first because the abort it causes comes after the response began. Only
  // after that does a failure following the headers count as an interruption.
  if (exchange.too_large) return fail("The answer was too large to display. Please try a shorter question.");
  if (exchange.response_arrived) return fail("The answer was interrupted. Please try again.");
  return fail(send_failure_text(sent));
}

}  // namespace tessaline::coach
