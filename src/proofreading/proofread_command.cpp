#include "proofreading/proofread_command.h"

#include <memory>
#include <utility>
#include <optional>

#include "proofreading/await_proof_reply.h"
#include "proofreading/proofread_job.h"
#include "proofreading/utf16_length.h"
#include "shell/async_runtime.h"

namespace tessaline::proofreading {
namespace {

constexpr std::size_t kMaxTextUnits = 8'000;

Status check_arguments(const std::string& text, const std::string& language) {
  // A NUL would cut the text short at the bridge, so it counts as a text the checker cannot take.
  if (utf16_length(text) > kMaxTextUnits || text.find('\0') != std::string::npos) {
    return fail("Check a shorter section of writing.");
  }
  if (language != "en_GB" && language != "en_US") return fail("Choose English (UK) or English (US).");
  return Done{};
}

// Posts the job; a job the loop drops unrun takes its sending end with it, ending the wait.
bool post_job(const MainThreadPost& post, ProofreadJob job) {
  auto owned = std::make_shared<ProofreadJob>(std::move(job));
  return post([owned] { run_proofread_job(std::move(*owned)); });
}

// Answers once: with the outcome handed to it, or, when the wait's task is dropped before it
// could hand one over, with the text for a task that ended without a result.
class AnswerOnce {
 public:
  explicit AnswerOnce(ProofreadAnswer answer) : answer_(std::move(answer)) {}
  AnswerOnce(const AnswerOnce&) = delete;
  AnswerOnce& operator=(const AnswerOnce&) = delete;
  ~AnswerOnce() {
    if (answer_) answer_(fail("The Mac proofreader stopped unexpectedly."));
  }

  void operator()(ProofOutcome outcome) {
    ProofreadAnswer answer = std::exchange(answer_, nullptr);
    if (!outcome) return answer(fail(outcome.error()));
    answer(outcome.value().dump());
  }

 private:
  ProofreadAnswer answer_;
};

// The wait runs on the blocking pool; the answer is written back on a worker.
void await_on_blocking_pool(ProofChannel::Receiver receiver, std::chrono::steady_clock::duration wait,
                            ProofreadAnswer answer) {
  auto owned = std::make_shared<ProofChannel::Receiver>(std::move(receiver));
  auto once = std::make_shared<AnswerOnce>(std::move(answer));
  shell::AsyncRuntime::get().spawn_blocking([owned = std::move(owned), once = std::move(once), wait]() mutable {
    auto outcome = std::make_shared<ProofOutcome>(await_proof_reply(*owned, wait));
    owned.reset();  // a later answer finds nobody waiting, and the check stops early
    shell::AsyncRuntime::get().spawn([once = std::move(once), outcome] { (*once)(std::move(*outcome)); });
  });
}

}  // namespace

void proofread_section(shell::AppHandle&, const std::string& text, const std::string& language,
                       ProofreadAnswer answer) {
  proofread_section_within(text, language, kProofWait, post_to_main_thread, std::move(answer));
}

void proofread_section_within(const std::string& text, const std::string& language,
                              std::chrono::steady_clock::duration wait, const MainThreadPost& post,
                              ProofreadAnswer answer) {
  if (Status checked = check_arguments(text, language); !checked) return answer(fail(checked.error()));
  auto [sender, receiver] = ProofChannel::open();
  if (!post_job(post, {std::move(sender), text, language})) return answer(fail("The Mac proofreader could not start."));
  await_on_blocking_pool(std::move(receiver), wait, std::move(answer));
}

}  // namespace tessaline::proofreading
