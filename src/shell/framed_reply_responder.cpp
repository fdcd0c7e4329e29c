#include "shell/framed_reply_responder.h"

#include "shell/ascii_reply.h"
#include "shell/main_thread.h"

namespace tessaline::shell {

FramedReplyResponder::~FramedReplyResponder() {
  if (!used_) answer_error("The command ended without an answer.");
}

void FramedReplyResponder::answer_json(std::string json) { send(answer_reply(std::move(json))); }

void FramedReplyResponder::answer_error(std::string text) { send(error_reply(text)); }

void FramedReplyResponder::send(std::string text) {
  if (used_.exchange(true)) return;
  auto* owned = new std::string(std::move(text));
  run_on_main_thread([deliver = std::move(deliver_), owned] {
    // The web view reads the reply from this buffer: the bytes are handed over, not copied.
    GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                               [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
    deliver(bytes);
    g_bytes_unref(bytes);
  });
}

}  // namespace tessaline::shell
