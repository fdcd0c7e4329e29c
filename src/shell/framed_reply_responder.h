// The answer to one page request, however it came: framed for the bridge script, given once,
// and handed as bytes to the way back on the main thread.
#pragma once

#include <glib.h>

#include <atomic>
#include <functional>
#include <string>

#include "shell/command_request.h"

namespace tessaline::shell {

class FramedReplyResponder final : public Responder {
 public:
  // Called once on the main thread with the framed reply; it releases what it holds.
  using Deliver = std::function<void(GBytes* reply)>;

  explicit FramedReplyResponder(Deliver deliver) : deliver_(std::move(deliver)) {}
  // A request dropped unanswered is answered all the same.
  ~FramedReplyResponder() override;

  void answer_json(std::string json) override;
  void answer_error(std::string text) override;

 private:
  void send(std::string text);

  Deliver deliver_;
  std::atomic<bool> used_{false};
};

}  // namespace tessaline::shell
