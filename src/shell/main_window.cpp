// The one window: its size rules, the web view with the page's scripts, close requests.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/bridge_script.h"
#include "shell/fault.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

void add_document_start_script(WebKitUserContentManager* content, const std::string& source) {
  // Top frame only: the invoke key must not reach frames of other origins.
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

bool is_page_address(const char* uri) {
  return uri != nullptr && g_str_has_prefix(uri, (std::string(kPageScheme) + "://").c_str());
}

// Leaving the embedded page would drop the writer's open work, so the web view only ever shows
// it; outside addresses go through the link opener.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(webkit_navigation_policy_decision_get_navigation_action(navigation));
  if (is_page_address(webkit_uri_request_get_uri(request))) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<Shell*>(data)->request_close();
  return TRUE;  // the page decides
}

// The window sees a key before the widget with the focus does.
gboolean on_window_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  return run_shortcut(*static_cast<Shell*>(data), *event, KeyTurn::BeforePage);
}

// The web view hands a key on to its parent only after the page has left it unhandled.
gboolean on_declined_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  return run_shortcut(*static_cast<Shell*>(data), *event, KeyTurn::PageDeclined);
}

// GTK drops a window's close request while a dialog or a chooser holds the keyboard; the
// window's close request is the page's to answer whatever is open, so it is taken here first.
void route_close_requests(Shell& shell) {
  gdk_event_handler_set(
      [](GdkEvent* event, gpointer data) {
        auto& s = *static_cast<Shell*>(data);
        if (event->type == GDK_DELETE && s.window != nullptr && event->any.window == gtk_widget_get_window(s.window)) {
          return s.request_close();
        }
        gtk_main_do_event(event);
      },
      &shell, nullptr);
}

std::string page_address(const Shell& shell) {
  return std::string(kPageScheme) + "://localhost/" + shell.window_config().page;
}

gboolean reload_page(gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (shell.view != nullptr) webkit_web_view_load_uri(shell.view, page_address(shell).c_str());
  return G_SOURCE_REMOVE;
}

// The page went with its web process; it comes back on the last saved revision.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  shell.page_gone();
  g_idle_add(reload_page, &shell);
}

// A new document has replaced the page (a reload, or the page brought back after a crash).
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<Shell*>(data)->page_gone();
}

void on_destroy(GtkWidget*, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  shell.window = nullptr;
  shell.view = nullptr;
  shell.listened_events.clear();
  shell.pending_close_requests.clear();
  shell.close_request_held = false;
  shell.close_fence = 0;
  // The last (and only) window has gone.
  if (shell.loop_running) shell.raise_exit_request(std::nullopt);
}

void set_window_icon(GtkWindow* window, const config::Icon& icon) {
  GdkPixbuf* pixbuf = icon_pixbuf(icon);
  if (pixbuf == nullptr) return;
  gtk_window_set_icon(window, pixbuf);
  g_object_unref(pixbuf);
}

// The sizes are the page's: the menu bar above it comes on top.
void apply_size_rules(GtkWindow* window, const config::WindowConfig& settings, int menu_height) {
  gtk_window_set_default_size(window, settings.inner_size.width, settings.inner_size.height + menu_height);
  if (settings.min_inner_size) {
    GdkGeometry geometry{};
    geometry.min_width = settings.min_inner_size->width;
    geometry.min_height = settings.min_inner_size->height + menu_height;
    gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  }
  gtk_window_set_resizable(window, settings.resizable);
  gtk_window_set_decorated(window, settings.decorated);
}

WebKitWebView* create_web_view(Shell& shell) {
  WebKitWebContext* context = webkit_web_context_get_default();
  register_page_scheme(shell, context);
  allow_automation(shell, context);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  std::string body_url = std::string(kPageScheme) + "://localhost" + kBodyRequestPath;
  add_document_start_script(content, bridge_script(shell.invoke_key, body_url));
  if (shell.link_opener) add_document_start_script(content, link_opener_script());
  connect_command_bridge(shell, content);
#ifdef TESSALINE_AUTOMATION
  constexpr gboolean automated = TRUE;
#else
  constexpr gboolean automated = FALSE;
#endif
  WebKitSettings* settings = page_view_settings();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "settings", settings, "is-controlled-by-automation", automated,
                                            nullptr));
  g_object_unref(settings);
  add_startup_probe(view, content);
  g_object_unref(content);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &shell);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &shell);
  return view;
}

}  // namespace

void Shell::request_close() {
  if (!listened_events.contains(std::string(kCloseRequestedEvent))) {
    close_request_held = true;
    return;
  }
  // A later request waits behind the keys typed before it, so only the newest fence counts.
  close_fence = ++last_fence;
  send_key_fence(*this, close_fence);
}

void Shell::key_fence_returned(guint32 serial) {
  if (serial != close_fence) return;
  close_fence = 0;
  page_progressed();
  if (!listened_events.contains(std::string(kCloseRequestedEvent))) {
    close_request_held = true;
    return;
  }
  unsigned id = next_close_request++;
  pending_close_requests.insert(id);
  deliver_event(kCloseRequestedEvent, "{\"id\":" + std::to_string(id) + "}");
}

void Shell::page_gone() {
  listened_events.clear();
  // A close request the page had not answered yet, or one still behind keys the page will not
  // handle now, waits for the next page.
  if (!pending_close_requests.empty() || close_fence != 0) close_request_held = true;
  pending_close_requests.clear();
  close_fence = 0;
}

void Shell::page_listens(const std::string& event) {
  listened_events.insert(event);
  if (event != kCloseRequestedEvent || !close_request_held) return;
  close_request_held = false;
  // After the subscription's own answer, so the page has its handler in place.
  g_idle_add(
      [](gpointer data) -> gboolean {
        static_cast<Shell*>(data)->request_close();
        return G_SOURCE_REMOVE;
      },
      this);
}

GdkPixbuf* icon_pixbuf(const config::Icon& icon) {
  if (icon.rgba.size() != static_cast<std::size_t>(icon.width * icon.height * 4)) return nullptr;
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

void create_main_window(Shell& shell) {
  // Starting the page's web process takes longest of all, so the page is asked for first and
  // the window is built around its view while that process starts.
  if (shell.page_fonts) shell.page_fonts->wait();
  shell.view = create_web_view(shell);
  webkit_web_view_load_uri(shell.view, page_address(shell).c_str());

  const config::WindowConfig& settings = shell.window_config();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window == nullptr) fault("failed to create the window");
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_widget_set_name(window, settings.label.c_str());
  set_window_icon(GTK_WINDOW(window), shell.config.default_window_icon);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* menu = create_app_menu(shell);
  gtk_box_pack_start(GTK_BOX(column), menu, FALSE, FALSE, 0);
  gtk_widget_show_all(menu);
  int menu_height = 0;
  gtk_widget_get_preferred_height(menu, nullptr, &menu_height);
  apply_size_rules(GTK_WINDOW(window), settings, menu_height);
  gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(shell.view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), column);
  g_signal_connect(window, "key-press-event", G_CALLBACK(on_window_key_press), &shell);
  g_signal_connect(column, "key-press-event", G_CALLBACK(on_declined_key_press), &shell);
  catch_key_fences(shell);

  shell.window = window;
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), &shell);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), &shell);
  route_close_requests(shell);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(shell.view));
}

}  // namespace tessaline::shell
