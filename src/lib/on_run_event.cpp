#include "lib/on_run_event.h"

namespace tessaline {

void on_run_event(shell::AppHandle& app, const shell::RunEvent& event) {
  if (event.kind != shell::RunEvent::Kind::ExitRequested || event.exit_code.has_value()) return;
  // Without a menu left, a process kept running could never be quit. The shell lets its last
  // window go only when the page has agreed, so nothing unsaved goes with it.
  if (!app.menu_outlives_windows()) return;
  event.prevent_exit();
  // No page is left to hear it; a failed emit changes nothing.
  (void)app.emit("request-quit", "null");
}

}  // namespace tessaline
