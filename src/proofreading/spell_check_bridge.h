// The spell-check bridge: one C-callable entry that checks a text and answers once with JSON.
#pragma once

extern "C" {

// Receives the answer: `json` is valid only during the call.
typedef void (*MarlowenProofResult)(void* context, const char* json);

// Called on the main thread. Answers before returning when it cannot check (invalid UTF-8, a
// language without a dictionary); otherwise later, from the spell-check thread.
// Copies `text` and `language`; `context` goes back to `result` untouched.
void marlowen_proofread(const char* text, const char* language, MarlowenProofResult result, void* context);
}
