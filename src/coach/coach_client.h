// The HTTPS exchange with the coach service: one client per question, one POST, one answer.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "coach/coach_reply.h"
#include "coach/coach_service.h"
#include "lib/outcome.h"

namespace tessaline::coach {

inline constexpr std::size_t max_answer_body_bytes = 128'000;

class CoachClient {
 public:
  // A client with the service's time-outs, its root certificates only, HTTPS only and no
  // redirects; fails with "Writing support could not start.".
  static Outcome<CoachClient> build(const CoachService& service);

  // Posts `body` as JSON with `token` as bearer credentials and gathers the answer, refusing it
  // as soon as it passes 128,000 bytes. The failure texts never carry the token.
  Outcome<CoachResponse> post(std::string_view token, const std::string& body);

 private:
  struct Release {
    void operator()(CURL* handle) const;
  };
  CoachClient(CURL* handle, std::string endpoint) : handle_(handle), endpoint_(std::move(endpoint)) {}

  std::unique_ptr<CURL, Release> handle_;
  std::string endpoint_;
};

}  // namespace tessaline::coach
