#include "proofreading/proofread_command.h"

#include <future>
#include <memory>
#include <optional>

#include "proofreading/await_proof_reply.h"
#include "proofreading/proofread_job.h"
#include "proofreading/utf16_length.h"
#include "shell/async_runtime.h"
#include "shell/main_thread.h"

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
void post_job(ProofreadJob job) {
  auto owned = std::make_shared<ProofreadJob>(std::move(job));
  shell::run_on_main_thread([owned] { run_proofread_job(std::move(*owned)); });
}

// Waits on the blocking pool; nothing if that task ended without a result.
std::optional<ProofOutcome> wait_on_blocking_pool(ProofChannel::Receiver receiver,
                                                  std::chrono::steady_clock::duration wait) {
  auto done = std::make_shared<std::promise<ProofOutcome>>();
  std::future<ProofOutcome> ended = done->get_future();
  auto owned = std::make_shared<ProofChannel::Receiver>(std::move(receiver));
  shell::AsyncRuntime::get().spawn_blocking(
      [done = std::move(done), owned = std::move(owned), wait]() mutable {
        ProofOutcome outcome = await_proof_reply(*owned, wait);
        owned.reset();  // a later answer finds nobody waiting
        done->set_value(std::move(outcome));
      });
  try {
    return ended.get();
  } catch (const std::future_error&) {  // the task was dropped before it could answer
    return std::nullopt;
  }
}

}  // namespace

Outcome<std::string> proofread_section(shell::AppHandle&, const std::string& text, const std::string& language) {
  return proofread_section_within(text, language, kProofWait);
}

Outcome<std::string> proofread_section_within(const std::string& text, const std::string& language,
                                              std::chrono::steady_clock::duration wait) {
  if (Status checked = check_arguments(text, language); !checked) return fail(checked.error());
  auto [sender, receiver] = ProofChannel::open();
  post_job({std::move(sender), text, language});
  std::optional<ProofOutcome> outcome = wait_on_blocking_pool(std::move(receiver), wait);
  if (!outcome) return fail("The Mac proofreader stopped unexpectedly.");
  if (!*outcome) return fail(outcome->error());
  return outcome->value().dump();
}

}  // namespace tessaline::proofreading
