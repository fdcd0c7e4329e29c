/*
 * Reports and clears the account session kept in AccountState, under its locks.
 */
#include "account/account_commands.h"

#include <unistd.h>

namespace tessaline::account {

PendingSignIn::~PendingSignIn() {
  if (socket_ >= 0) ::close(socket_);
}

std::string account_status_json(bool connected) {
  return connected ? R"({"connected":true})" : R"({"connected":false})";
}

std::string account_status(AccountState& state) {
  std::lock_guard account(state.account_lock);
  // An expired session, including one whose expiry equals now, is dropped here, so it reads as not
  // connected and stays cleared.
  if (state.session && state.session->expiry <= std::chrono::steady_clock::now()) state.session.reset();
  return account_status_json(state.session && !state.session->account_id.empty());
}

void account_sign_out(AccountState& state) {
  std::lock_guard account(state.account_lock);
  {
    std::lock_guard sign_in(state.sign_in_lock);
    state.sign_in.reset();
  }
  state.session.reset();
}

}  // namespace tessaline::account
