/* The start-up benchmark's baseline: a bare WebKitGTK window that loads the built page from its
 * folder over a custom scheme, as the program serves it, and reports the stages of that load on
 * standard output with the monotonic clock, and then "page-loaded" once the page's own load
 * event has fired: its load-finished can come before the page's script has even run, when the
 * parser is done before the module script's request is made. Usage: startup_window <page folder> */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <stdio.h>
#include <time.h>

static const char *page_folder;

static const char *content_type(const char *path) {
  if (g_str_has_suffix(path, ".js")) return "text/javascript";
  if (g_str_has_suffix(path, ".css")) return "text/css";
  if (g_str_has_suffix(path, ".svg")) return "image/svg+xml";
  return "text/html";
}

static void serve(WebKitURISchemeRequest *request, gpointer data) {
  (void)data;
  const char *path = webkit_uri_scheme_request_get_path(request);
  char *file = g_build_filename(page_folder, path, NULL);
  gchar *bytes = NULL;
  gsize size = 0;
  GError *error = NULL;
  gboolean read = g_file_get_contents(file, &bytes, &size, &error);
  g_free(file);
  if (!read) {
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  GInputStream *stream = g_memory_input_stream_new_from_data(bytes, (gssize)size, g_free);
  WebKitURISchemeResponse *response = webkit_uri_scheme_response_new(stream, (gint64)size);
  webkit_uri_scheme_response_set_content_type(response, content_type(path));
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

static void report(const char *milestone) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  printf("probe %s %lld\n", milestone, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  fflush(stdout);
}

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  (void)view;
  (void)data;
  static const char *const names[] = {"load-started", "load-redirected", "load-committed", "load-finished"};
  report(names[event]);
}

static void on_page_loaded(WebKitUserContentManager *content, WebKitJavascriptResult *message, gpointer data) {
  (void)content;
  (void)message;
  (void)data;
  report("page-loaded");
}

/* After the page's parsing, before its load event: the page's script has not changed. */
static WebKitUserContentManager *load_reporter(void) {
  WebKitUserContentManager *content = webkit_user_content_manager_new();
  WebKitUserScript *script = webkit_user_script_new(
      "window.addEventListener('load', () => window.webkit.messageHandlers.startupWindow.postMessage(''));",
      WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, NULL, NULL);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler(content, "startupWindow");
  g_signal_connect(content, "script-message-received::startupWindow", G_CALLBACK(on_page_loaded), NULL);
  return content;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: startup_window <page folder>\n");
    return 2;
  }
  page_folder = argv[1];
  gtk_init(NULL, NULL);
  WebKitWebContext *context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "bench", serve, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bench");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bench");

  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1180, 800);
  WebKitUserContentManager *content = load_reporter();
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, NULL));
  g_object_unref(content);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bench://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
