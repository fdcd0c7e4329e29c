// A key event of no key, sent to the web view behind the keys the writer has typed. The web view
// hands the page one key at a time and holds the rest, so a script sent to the page at once
// would overtake them; the fence comes back unhandled only after the page has handled every key
// before it, and what follows it then finds their text in the page.
#include <gtk/gtk.h>

#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// No keyboard produces it, and the page has nothing to do with a key of no symbol.
constexpr guint kFenceKey = GDK_KEY_VoidSymbol;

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
  gtk_widget_event(GTK_WIDGET(shell.view), event);
  gdk_event_free(event);
}

std::optional<guint32> key_fence_serial(const GdkEventKey& event) {
  if (event.keyval != kFenceKey || !event.send_event) return std::nullopt;
  return event.time;
}

}  // namespace tessaline::shell
