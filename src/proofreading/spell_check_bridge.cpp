#include "proofreading/spell_check_bridge.h"

#include <glib.h>

#include <memory>
#include <string>

#include "proofreading/proof_check.h"
#include "proofreading/spell_dictionary.h"

namespace {

using tessaline::proofreading::SpellDictionary;

constexpr char kUnavailable[] = R"({"error":"That proofreader language is unavailable on this Mac."})";

struct PendingCheck {
  std::string text;
  std::string language;
  MarlowenProofResult result;
  void* context;
};

void run_check(gpointer data, gpointer) {
  std::unique_ptr<PendingCheck> check(static_cast<PendingCheck*>(data));
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open(check->language);
  std::string answer = dictionary ? tessaline::proofreading::check_text(check->text, *dictionary) : kUnavailable;
  check->result(check->context, answer.c_str());
}

// Hunspell's suggestions take tens of milliseconds a word, so the checks run one at a time on
// a thread of their own rather than holding up the window; every dictionary call is made there.
GThreadPool* spell_check_thread() {
  static GThreadPool* thread = g_thread_pool_new(run_check, nullptr, 1, TRUE, nullptr);
  return thread;
}

}  // namespace

extern "C" void marlowen_proofread(const char* text, const char* language, MarlowenProofResult result,
                                   void* context) {
  if (!g_utf8_validate(text, -1, nullptr) || !SpellDictionary::offers(language)) {
    result(context, kUnavailable);
    return;
  }
  g_thread_pool_push(spell_check_thread(), new PendingCheck{text, language, result, context}, nullptr);
}
