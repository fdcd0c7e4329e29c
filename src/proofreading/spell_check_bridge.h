// The spell-check bridge: one C-callable entry that checks a text and answers once with JSON.
#pragma once

extern "C" {

// Receives the answer: `json` is valid only during the call.
typedef void (*MarlowenProofResult)(void* context, const char* json);

// Called on the main thread. Answers before returning when it cannot check (invalid UTF-8, a
// language without a dictionary); otherwise later, on the main thread.
// Copies `text` and `language`; `context` goes back to `result` untouched.
void marlowen_proofread(const char* text, const char* language, MarlowenProofResult result, void* context);

// Tells whether the caller still waits for the answer of the check with this `context`; asked
// from the spell-check threads, only before `result` is called.
typedef int (*MarlowenProofWanted)(void* context);

// The same check, which stops asking for suggestions once `wanted` answers 0, so that a check
// nobody waits for holds up no later one; `result` is still called once.
void marlowen_proofread_while_wanted(const char* text, const char* language, MarlowenProofResult result,
                                     MarlowenProofWanted wanted, void* context);
}
