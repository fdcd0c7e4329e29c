/*
 * Blocks until one proof outcome arrives. A missed deadline or a closed sender becomes the fixed
 * time-out failure.
 */
#include "proofreading/await_proof_reply.h"

namespace tessaline::proofreading {

ProofOutcome await_proof_reply(ProofChannel::Receiver& receiver, std::chrono::steady_clock::duration wait) {
  std::optional<ProofOutcome> outcome = receiver.receive_until(std::chrono::steady_clock::now() + wait);
  if (!outcome) return fail("The Mac proofreader took too long. Please try again.");
  return std::move(*outcome);
}

}  // namespace tessaline::proofreading
