// Quit, from the menu or its key, closes as the window's close button does, so that the page
// stores every change first; but Quit always ends the application. The page's frequent saves
// keep the text when the page cannot finish: without a page listening for the request, the
// process ends at once, and a page that goes quiet for a few seconds before it has quit (held
// in a task, or never answering) is not waited for.
#include <algorithm>
#include <string>

#include "shell/bridge_script.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// How long a quitting page may go without a sign of its progress.
constexpr guint kQuietPageSeconds = 5;
// How long a page may take to quit in all, however busy it keeps the shell.
constexpr gint64 kLongestQuitMicroseconds = 20 * G_USEC_PER_SEC;

gboolean end_now(gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  shell.quit_deadline = 0;
  shell.raise_exit_request(0);
  return G_SOURCE_REMOVE;
}

}  // namespace

void Shell::request_quit() {
  if (!listened_events.contains(std::string(kCloseRequestedEvent))) return raise_exit_request(0);
  if (quit_deadline == 0) quit_started = g_get_monotonic_time();
  page_progressed();
  request_close();
}

void Shell::page_progressed() {
  if (quit_started == 0) return;
  if (quit_deadline != 0) g_source_remove(quit_deadline);
  gint64 left = quit_started + kLongestQuitMicroseconds - g_get_monotonic_time();
  auto quiet = static_cast<gint64>(kQuietPageSeconds) * G_USEC_PER_SEC;
  auto wait_ms = static_cast<guint>(std::max<gint64>(0, std::min(left, quiet)) / 1000);
  quit_deadline = g_timeout_add(wait_ms, end_now, this);
}

}  // namespace tessaline::shell
