// The check as it is handed to the main thread, and the bridge's answer on its way back.
#pragma once

#include <string>

#include "proofreading/proof_outcome.h"

namespace tessaline::proofreading {

struct ProofreadJob {
  ProofChannel::Sender sender;
  std::string text;      // NUL-free, so its c_str() is the whole text
  std::string language;
};

// Main thread: asks the bridge, which answers through `proofread_done`.
void run_proofread_job(ProofreadJob job);

// The bridge's result function: `context` is the boxed sending end, `json` the answer or null.
void proofread_done(void* context, const char* json);

// What the bridge's answer means for the command: the value, or the failure's text.
ProofOutcome proof_outcome_from_answer(const char* json);

}  // namespace tessaline::proofreading
