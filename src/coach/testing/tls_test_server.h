// A one-thread HTTPS server on loopback that records each request and answers with fixed bytes.
#pragma once

#include <openssl/ssl.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "coach/testing/test_certificate.h"

namespace tessaline::coach::testing {

struct ReceivedRequest {
  std::string request_line;                   // e.g. "POST /ask HTTP/1.1"
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class TlsTestServer {
 public:
  // After writing the response, the server closes the connection or holds it open, silent, until
  // it is destroyed (for time-outs).
  enum class Then { close, stall };

  TlsTestServer(const TestCertificate& certificate, std::string response, Then then = Then::close);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  std::string endpoint() const;  // "https://127.0.0.1:{port}/ask"
  std::vector<ReceivedRequest> requests() const;

 private:
  void serve();
  void answer(SSL* ssl);
  void wait_for_stop();

  std::string response_;
  Then then_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

// A loopback port that takes TCP connections but never answers the TLS handshake.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  std::string endpoint() const;

 private:
  int listener_ = -1;
  int port_ = 0;
};

// An address on loopback where nothing listens.
std::string closed_endpoint();

}  // namespace tessaline::coach::testing
