// A key event of no key, sent to the web view behind the keys the writer has typed. The web view
// hands the page one key at a time and holds the rest, so a script sent to the page at once
// would overtake them; the fence comes back unhandled only after the page has handled every key
// before it, and what follows it then finds their text in the page.
//
// The web view hands an unhandled key back to GTK's event dispatch, which gives it to whatever
// holds the keyboard then: the window, an open menu, a dialog or a file chooser. So the fence is
// caught ahead of all of them, where GTK shows every key first.
#include <gtk/gtk.h>

#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// No keyboard produces it, and the page has nothing to do with a key of no symbol.
constexpr guint kFenceKey = GDK_KEY_VoidSymbol;

std::optional<guint32> fence_serial(const GdkEventKey& event) {
  if (event.keyval != kFenceKey || !event.send_event) return std::nullopt;
  return event.time;
}

gint catch_returned_fence(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  std::optional<guint32> serial = fence_serial(*event);
  if (!serial || event->type != GDK_KEY_PRESS) return FALSE;
  // The web view takes every key it hands back once more, to know that the next key is new;
  // wherever the keyboard is, it gets this one so that it does not swallow the next key.
  if (shell.view != nullptr) gtk_widget_event(GTK_WIDGET(shell.view), reinterpret_cast<GdkEvent*>(event));
  shell.key_fence_returned(*serial);
  return TRUE;
}

}  // namespace

void send_key_fence(Shell& shell, guint32 serial) {
  GdkWindow* window = gtk_widget_get_window(shell.window);
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(shell.window));
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = TRUE;
  // The serial travels as the event's time, which the web view hands back unchanged.
  event->key.time = serial;
  event->key.keyval = kFenceKey;
  gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
  // A web view still owed the return of a key it handed back passes the next key straight on,
  // unhandled; the fence then goes once more, now to the page.
  auto* view = GTK_WIDGET(shell.view);
  bool taken = gtk_widget_event(view, event) || gtk_widget_event(view, event);
  gdk_event_free(event);
  // A web view that takes no key holds none before the fence either.
  if (!taken) shell.key_fence_returned(serial);
}

void catch_key_fences(Shell& shell) {
  // GTK's only hook that sees a key before whoever holds the keyboard; it has no successor in GTK 3.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_key_snooper_install(catch_returned_fence, &shell);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace tessaline::shell
