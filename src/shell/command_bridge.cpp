// Page requests arrive as one JSON text through the script message handler and are answered
// through the message's reply, on the main thread, from whichever thread finished the work.
// Requests that carry a file's bytes come as a body on the page's scheme instead (body_request).
#include <memory>
#include <string>

#include "shell/ascii_reply.h"
#include "shell/bridge_script.h"
#include "shell/envelope.h"
#include "shell/framed_reply_responder.h"
#include "shell/invoke_key.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// The reply goes back as the page's string, which the web view makes from the bytes.
std::unique_ptr<Responder> script_reply_responder(WebKitScriptMessageReply* reply, JSCContext* context) {
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  return std::make_unique<FramedReplyResponder>([reply, context](GBytes* bytes) {
    JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  });
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto responder = script_reply_responder(reply, jsc_value_get_context(message));
  if (!jsc_value_is_string(message)) {
    responder->answer_error(kNotACommand);
    return TRUE;
  }
  std::shared_ptr<char> text(jsc_value_to_string(message), g_free);
  handle_page_request(*static_cast<Shell*>(data), std::move(text), std::move(responder));
  return TRUE;
}

}  // namespace

void handle_page_request(Shell& shell, std::shared_ptr<const char> text, std::unique_ptr<Responder> responder) {
  shell.page_progressed();
  Outcome<Envelope> read = read_envelope(text.get());
  if (!read) return responder->answer_error(read.error());
  Envelope& envelope = read.value();
  // Requests without this run's key never reach any command.
  if (!invoke_key_matches(shell.invoke_key, envelope.key)) {
    return responder->answer_error(kWrongInvokeKey);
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
