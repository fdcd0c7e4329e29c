/*
 * Tests the status and sign-out commands on an AccountState set up by hand. Status reports
 * connected only for a held, unexpired session with a non-empty account identifier, and it drops
 * an expired session. Sign-out clears both the session and the pending sign-in, which closes that
 * sign-in's socket.
 */
#include "account/account_commands.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>

namespace tessaline::account {
namespace {

using std::chrono::steady_clock;

TEST(AccountStatus, ReportsOnlyALiveSessionWithAnAccount) {
  struct Case {
    std::optional<AccountSession> session;
    const char* expected;
  };
  // There are four cases: no session, a live one, one with an empty account identifier, and one
  // that expired a second ago. Only the second reports connected.
  const Case cases[] = {
      {std::nullopt, R"({"connected":false})"},
      {AccountSession{"writer", "token", steady_clock::now() + std::chrono::hours(1)}, R"({"connected":true})"},
      {AccountSession{"", "token", steady_clock::now() + std::chrono::hours(1)}, R"({"connected":false})"},
      {AccountSession{"writer", "token", steady_clock::now() - std::chrono::seconds(1)}, R"({"connected":false})"},
  };
  for (const Case& c : cases) {
    AccountState state;
    state.session = c.session;
    EXPECT_EQ(account_status(state), c.expected);
  }
}

TEST(AccountStatus, DropsAnExpiredSession) {
  AccountState state;
  state.session = AccountSession{"writer", "token", steady_clock::now() - std::chrono::seconds(1)};
  account_status(state);
  EXPECT_FALSE(state.session.has_value());
}

TEST(AccountSignOut, ClearsSessionAndClosesTheSignInSocket) {
  AccountState state;
  int listening = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  // The pending sign-in takes ownership of the socket, so the test never closes it; only sign-out
  // can close it.
  state.sign_in.emplace(listening);
  state.session = AccountSession{"writer", "token", steady_clock::now() + std::chrono::hours(1)};
  account_sign_out(state);
  EXPECT_FALSE(state.session.has_value());
  EXPECT_FALSE(state.sign_in.has_value());
  EXPECT_EQ(::fcntl(listening, F_GETFD), -1);  // closed
  account_sign_out(state);
  EXPECT_EQ(account_status(state), R"({"connected":false})");
}

}  // namespace
}  // namespace tessaline::account
