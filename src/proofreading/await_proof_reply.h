// The blocking wait for the bridge's answer.
#pragma once

#include <chrono>

#include "proofreading/proof_outcome.h"

namespace tessaline::proofreading {

inline constexpr std::chrono::seconds kProofWait{30};

// The answer, or the time-out's text once `wait` has passed or the sending end went without one.
ProofOutcome await_proof_reply(ProofChannel::Receiver& receiver, std::chrono::steady_clock::duration wait);

}  // namespace tessaline::proofreading
