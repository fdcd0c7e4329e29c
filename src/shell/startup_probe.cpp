// Start-up milestones for the start-up benchmark, on standard output with the monotonic clock.
// Compiled in only for the benchmark's build of the program.
#include "shell/shell_state.h"

#ifdef TESSALINE_STARTUP_PROBE
#include <cstdio>
#include <ctime>

namespace tessaline::shell {
namespace {

// Must match both the script's messageHandlers name and the signal detail below, or the page's
// messages never reach on_probe_message.
constexpr const char* kProbeHandler = "startupProbe";

// Reports the first frame that holds the workspace with its chapter editor.
constexpr const char* kProbeScript = R"JS((() => {
  const editor = '.workspace .rich-prose, .workspace .source-prose';
  const observer = new MutationObserver(() => {
    if (!document.querySelector(editor)) return;
    observer.disconnect();
    requestAnimationFrame(() => window.webkit.messageHandlers.startupProbe.postMessage('workspace'));
  });
  observer.observe(document, { childList: true, subtree: true });
})();
)JS";

void report(const char* milestone) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Prints one line per milestone: "probe <name> <nanoseconds>". For example, 12 s and 5 ns give
  // 12000000005.
  std::printf("probe %s %lld\n", milestone, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  // Flushed at once, so each line reaches a pipe as it happens rather than when the buffer fills.
  std::fflush(stdout);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  static constexpr const char* kStages[] = {"load-started", "load-redirected", "load-committed", "load-finished"};
  // WebKitLoadEvent runs from started (0) to finished (3), in the same order as kStages.
  report(kStages[event]);
}

void on_probe_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer) {
  // The posted value is the script's string, so the milestone printed is "workspace".
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
  report(text);
  g_free(text);
}

}  // namespace

void add_startup_probe(WebKitWebView* view, WebKitUserContentManager* content) {
  // Injected at document start in the top frame only, so the observer is in place before the
  // workspace can appear.
  WebKitUserScript* script = webkit_user_script_new(kProbeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  // Registering the handler is what makes window.webkit.messageHandlers.startupProbe exist in the
  // page.
  webkit_user_content_manager_register_script_message_handler(content, kProbeHandler);
  g_signal_connect(content, (std::string("script-message-received::") + kProbeHandler).c_str(),
                   G_CALLBACK(on_probe_message), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace tessaline::shell
#else
namespace tessaline::shell {
// Without the probe macro the call does nothing, so callers need no build guard of their own.
void add_startup_probe(WebKitWebView*, WebKitUserContentManager*) {}
}  // namespace tessaline::shell
#endif
