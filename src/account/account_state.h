// The in-memory account session. Sign-in is not configured, so it stays empty for the run.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tessaline::account {

struct AccountSession {
  std::string account_id;
  std::string access_token;
  std::chrono::steady_clock::time_point expiry;
};

// A sign-in in progress owns the socket it listens on for the service's redirect.
class PendingSignIn {
 public:
  explicit PendingSignIn(int listening_socket) : socket_(listening_socket) {}
  PendingSignIn(PendingSignIn&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
  PendingSignIn& operator=(PendingSignIn&&) = delete;
  ~PendingSignIn();

 private:
  int socket_;
};

// Lock order: `account_lock`, then `sign_in_lock`.
struct AccountState {
  std::mutex account_lock;
  std::optional<AccountSession> session;  // guarded by account_lock
  std::mutex sign_in_lock;
  std::optional<PendingSignIn> sign_in;  // guarded by sign_in_lock
};

}  // namespace tessaline::account
