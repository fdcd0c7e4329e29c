#include "proofreading/spell_check_bridge.h"

#include <glib.h>

#include "proofreading/main_thread_post.h"
#include "proofreading/spell_check_pool.h"
#include "proofreading/spell_dictionary.h"

namespace {

using tessaline::proofreading::SpellCheckPool;
using tessaline::proofreading::SpellDictionary;

constexpr char kUnavailable[] = R"({"error":"That proofreader language is unavailable on this Mac."})";

}  // namespace

extern "C" void marlowen_proofread(const char* text, const char* language, MarlowenProofResult result,
                                   void* context) {
  marlowen_proofread_while_wanted(text, language, result, nullptr, context);
}

extern "C" void marlowen_proofread_while_wanted(const char* text, const char* language, MarlowenProofResult result,
                                                MarlowenProofWanted wanted, void* context) {
  if (!g_utf8_validate(text, -1, nullptr) || !SpellDictionary::offers(language)) {
    result(context, kUnavailable);
    return;
  }
  // Hunspell's suggestions take tens of milliseconds a word, so the checks run on spell-check
  // threads rather than holding up the window; every dictionary call is made there.
  SpellCheckPool::shared().check(
      text, language, [wanted, context] { return wanted != nullptr && wanted(context) == 0; },
      [result, context](const std::string& json) {
        // Answered on the main thread, where the caller asked.
        tessaline::proofreading::post_to_main_thread([result, context, json] { result(context, json.c_str()); });
      });
}
