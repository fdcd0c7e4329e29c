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

// Runs from the event loop, so the entry returns before the check and answers later.
gboolean run_check(gpointer data) {
  std::unique_ptr<PendingCheck> check(static_cast<PendingCheck*>(data));
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open(check->language);
  std::string answer = dictionary ? tessaline::proofreading::check_text(check->text, *dictionary) : kUnavailable;
  check->result(check->context, answer.c_str());
  return G_SOURCE_REMOVE;
}

}  // namespace

extern "C" void marlowen_proofread(const char* text, const char* language, MarlowenProofResult result,
                                   void* context) {
  if (!g_utf8_validate(text, -1, nullptr) || !SpellDictionary::offers(language)) {
    result(context, kUnavailable);
    return;
  }
  g_idle_add(run_check, new PendingCheck{text, language, result, context});
}
