// Page requests arrive as one JSON text through the script message handler and are answered
// through the message's reply, on the main thread, from whichever thread finished the work.
// Requests that carry a file's bytes come as a body on the page's scheme instead (body_request).
#include <nlohmann/json.hpp>

#include <atomic>
#include <string>

#include "shell/ascii_reply.h"
#include "shell/bridge_script.h"
#include "shell/envelope.h"
#include "shell/invoke_key.h"
#include "shell/main_thread.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

std::string json_string(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

class ScriptReplyResponder final : public Responder {
 public:
  ScriptReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

  ~ScriptReplyResponder() override {
    if (!used_) answer_error("The command ended without an answer.");
  }

  void answer_json(std::string json) override { send(answer_reply(std::move(json))); }
  void answer_error(std::string text) override { send(error_reply(text)); }

 private:
  void send(std::string text) {
    if (used_.exchange(true)) return;
    WebKitScriptMessageReply* reply = reply_;
    JSCContext* context = context_;
    auto* owned = new std::string(std::move(text));
    run_on_main_thread([reply, context, owned] {
      // The web view reads the reply from its own string; the bytes are handed over, not copied.
      GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                                 [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
      JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      g_bytes_unref(bytes);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::atomic<bool> used_{false};
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto responder = std::make_unique<ScriptReplyResponder>(reply, jsc_value_get_context(message));
  if (!jsc_value_is_string(message)) {
    responder->answer_error("The request is not a command.");
    return TRUE;
  }
  std::shared_ptr<char> text(jsc_value_to_string(message), g_free);
  handle_page_request(*static_cast<Shell*>(data), std::move(text), std::move(responder));
  return TRUE;
}

}  // namespace

void handle_page_request(Shell& shell, std::shared_ptr<const char> text, std::unique_ptr<Responder> responder) {
  Outcome<Envelope> read = read_envelope(text.get());
  if (!read) return responder->answer_error(read.error());
  Envelope& envelope = read.value();
  // Requests without this run's key never reach any command.
  if (!invoke_key_matches(shell.invoke_key, envelope.key)) {
    return responder->answer_error("The request does not carry this window's invoke key.");
  }
  if (envelope.cmd.starts_with("shell:")) {
    if (envelope.args_fault) return responder->answer_error(*envelope.args_fault);
    return handle_shell_command(shell, envelope.cmd, envelope.args_json, std::move(responder));
  }
  CommandRequest request{envelope.cmd, envelope.args_json, shell.app, std::move(responder), std::move(text)};
  if (shell.handler && shell.handler(request)) return;
  request.responder->answer_error("Command " + request.name + " not found");
}

void connect_command_bridge(Shell& shell, WebKitUserContentManager* content) {
  std::string handler(kMessageHandler);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
  std::string signal = "script-message-with-reply-received::" + handler;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(on_message), &shell);
}

Status Shell::deliver_event(std::string_view event, std::string_view payload_json) {
  if (view == nullptr) return fail("no window is open");
  if (!listened_events.contains(std::string(event))) return Done{};
  // The event and its payload travel as string literals: data, never script of their own.
  std::string script = "window.__tessalineBridge.deliver(" + json_string(event) + "," + json_string(payload_json) + ")";
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return Done{};
}

}  // namespace tessaline::shell
