// Lets WebKitWebDriver drive the real window. Compiled in only for the end-to-end build.
#include "shell/shell_state.h"

namespace tessaline::shell {

#ifdef TESSALINE_AUTOMATION
namespace {

WebKitWebView* hand_over_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Shell*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  // WebDriver matches this name against the session's browserName.
  webkit_application_info_set_name(info, "tessaline");
  webkit_application_info_set_version(info, 0, 1, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), data);
}

}  // namespace

void allow_automation(Shell& shell, WebKitWebContext* context) {
  static bool allowed = false;
  if (allowed) return;
  allowed = true;
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &shell);
}
#else
void allow_automation(Shell&, WebKitWebContext*) {}
#endif

}  // namespace tessaline::shell
