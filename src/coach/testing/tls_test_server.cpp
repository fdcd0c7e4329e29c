/*
 * Serves HTTPS on a loopback port from one background thread, one connection at a time: each
 * connection is handshaken with the test certificate, one request is read and recorded under the
 * mutex, the fixed response bytes are written, and the connection is then closed or held open
 * until destruction. The destructor sets the stop flag, wakes any held connection, shuts the
 * listener so accept fails, and only then joins. SilentListener and closed_endpoint reuse the same
 * loopback binding for addresses that never complete a handshake or have no listener.
 */
#include "coach/testing/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

namespace tessaline::coach::testing {
namespace {

// Binds a TCP socket to 127.0.0.1 on a free port and listens; returns the socket and its port.
std::pair<int, int> listen_on_loopback() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The address leaves the port at zero, so the kernel picks a free one; getsockname then reads
  // back the port it chose.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on loopback");
  }
  return {fd, ntohs(address.sin_port)};
}

std::string loopback_endpoint(int port) { return "https://127.0.0.1:" + std::to_string(port) + "/ask"; }

std::string lower_case(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  // Only spaces are trimmed: "  42 " becomes "42".
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reads one request: its head up to the blank line, then a body of its content-length.
bool read_request(SSL* ssl, ReceivedRequest& request) {
  std::string bytes;
  char chunk[16384];
  std::size_t head_end;
  // Body bytes that arrive in the same reads as the head stay in `bytes` and become the start of
  // the body below.
  while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
    int got = SSL_read(ssl, chunk, sizeof chunk);
    if (got <= 0) return false;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  std::size_t line_end = bytes.find("\r\n");
  request.request_line = bytes.substr(0, line_end);
  for (std::size_t at = line_end + 2; at < head_end;) {
    std::size_t next = bytes.find("\r\n", at);
    std::string line = bytes.substr(at, next - at);
    std::size_t colon = line.find(':');
    request.headers[lower_case(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
    at = next + 2;
  }
  // Without a content-length no body is expected; stoul throws on a value that is not a number.
  std::size_t length = request.headers.contains("content-length") ? std::stoul(request.headers["content-length"]) : 0;
  request.body = bytes.substr(head_end + 4);
  while (request.body.size() < length) {
    int got = SSL_read(ssl, chunk, sizeof chunk);
    if (got <= 0) return false;
    request.body.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

TlsTestServer::TlsTestServer(const TestCertificate& certificate, std::string response, Then then)
    : response_(std::move(response)), then_(then) {
  // Writing to a socket the client has closed raises SIGPIPE, whose default action ends the whole
  // process.
  std::signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the test run
  context_ = SSL_CTX_new(TLS_server_method());
  if (context_ == nullptr ||
      SSL_CTX_use_certificate_file(context_, certificate.certificate_file.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(context_, certificate.key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
    throw std::runtime_error("cannot load the test certificate");
  }
  std::tie(listener_, port_) = listen_on_loopback();
  thread_ = std::thread([this] { serve(); });
}

TlsTestServer::~TlsTestServer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // A connection held in wait_for_stop must be released first, or the serve thread would never
  // return to accept and the join would hang.
  stopped_.notify_all();
  ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
  thread_.join();
  ::close(listener_);
  SSL_CTX_free(context_);
}

std::string TlsTestServer::endpoint() const { return loopback_endpoint(port_); }

std::vector<ReceivedRequest> TlsTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TlsTestServer::serve() {
  for (;;) {
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, connection);
    if (SSL_accept(ssl) == 1) answer(ssl);
    SSL_free(ssl);
    ::close(connection);
  }
}

void TlsTestServer::answer(SSL* ssl) {
  ReceivedRequest request;
  if (!read_request(ssl, request)) return;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  // An empty response writes nothing, so the client sees the connection close, or stall, with no
  // reply at all.
  if (!response_.empty()) SSL_write(ssl, response_.data(), static_cast<int>(response_.size()));
  // The hold happens on the serve thread itself, so while one connection is held no other
  // connection is accepted.
  if (then_ == Then::stall) wait_for_stop();
  SSL_shutdown(ssl);
}

void TlsTestServer::wait_for_stop() {
  std::unique_lock lock(mutex_);
  stopped_.wait(lock, [this] { return stop_; });
}

SilentListener::SilentListener() { std::tie(listener_, port_) = listen_on_loopback(); }

SilentListener::~SilentListener() { ::close(listener_); }

std::string SilentListener::endpoint() const { return loopback_endpoint(port_); }

std::string closed_endpoint() {
  auto [fd, port] = listen_on_loopback();
  ::close(fd);
  return loopback_endpoint(port);
}

}  // namespace tessaline::coach::testing
