#include "lib/on_run_event.h"

namespace tessaline {

void on_run_event(shell::AppHandle& app, const shell::RunEvent& event) {
  if (event.kind != shell::RunEvent::Kind::ExitRequested || event.exit_code.has_value()) return;
  event.prevent_exit();
  // No page is left to hear it; a failed emit changes nothing.
  (void)app.emit("request-quit", "null");
}

}  // namespace tessaline
