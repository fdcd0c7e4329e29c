// The four account commands' bodies.
#pragma once

#include <string>
#include <string_view>

#include "account/account_state.h"

namespace tessaline::account {

inline constexpr std::string_view kNotConfigured = "Account service not configured.";

// {"connected":false} or {"connected":true}
std::string account_status_json(bool connected);

// Drops an expired session, then reports whether one with an account identifier is held.
std::string account_status(AccountState& state);

// Abandons any sign-in in progress and drops the session; signing out twice is no error.
void account_sign_out(AccountState& state);

}  // namespace tessaline::account
