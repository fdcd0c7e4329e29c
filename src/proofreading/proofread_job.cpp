#include "proofreading/proofread_job.h"

#include <cstring>
#include <memory>

#include "proofreading/spell_check_bridge.h"

namespace tessaline::proofreading {
namespace {

constexpr std::size_t kMaxAnswerBytes = 256'000;

// The bridge's context is the boxed sending end, alive until `proofread_done` takes it.
int still_wanted(void* context) { return static_cast<ProofChannel::Sender*>(context)->receiver_gone() ? 0 : 1; }

}  // namespace

void run_proofread_job(ProofreadJob job) {
  auto* context = new ProofChannel::Sender(std::move(job.sender));
  // A check whose wait has ended stops asking for suggestions, so it holds up no later check.
  marlowen_proofread_while_wanted(job.text.c_str(), job.language.c_str(), proofread_done, still_wanted, context);
}

void proofread_done(void* context, const char* json) {
  std::unique_ptr<ProofChannel::Sender> sender(static_cast<ProofChannel::Sender*>(context));
  // A wait that has already ended leaves nobody to receive; the answer is simply dropped.
  sender->send(proof_outcome_from_answer(json));
}

ProofOutcome proof_outcome_from_answer(const char* json) {
  if (json == nullptr) return fail("The proofreader returned no result.");
  std::size_t bytes = std::strlen(json);
  if (bytes > kMaxAnswerBytes) return fail("Too many proofreading results. Try a shorter section.");
  nlohmann::json value = nlohmann::json::parse(json, json + bytes, nullptr, false);
  if (value.is_discarded()) return fail("The proofreader returned an unreadable result.");
  if (value.is_object()) {
    auto error = value.find("error");
    if (error != value.end() && error->is_string()) return fail(error->get<std::string>());
  }
  return value;
}

}  // namespace tessaline::proofreading
