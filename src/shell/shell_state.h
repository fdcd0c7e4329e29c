// The shell's internals, shared by its window, bridge, scheme and page-command files.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "config/app_config.h"
#include "shell/application.h"
#include "shell/menu_shortcuts.h"
#include "shell/unpacked_page.h"

namespace tessaline::shell {

struct Shell {
  config::AppConfig config;
  std::string invoke_key;
  StateRegistry states;
  CommandHandler handler;
  bool link_opener = false;
  std::unique_ptr<UnpackedPage> page;
  std::unique_ptr<PageFonts> page_fonts;

  Application* app = nullptr;
  RunEventCallback on_run_event;
  GMainLoop* loop = nullptr;
  bool loop_running = false;
  int exit_code = 0;

  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  std::set<std::string> listened_events;
  // Close requests handed to the page and not answered yet.
  std::set<unsigned> pending_close_requests;
  unsigned next_close_request = 1;
  // A close request that came while no page listened for one; the next page that does gets it.
  bool close_request_held = false;
  // The serial of the key fence a close request waits behind (0: none waits), and the last one used.
  guint32 close_fence = 0;
  guint32 last_fence = 0;
  // While the writer quits: when Quit was chosen (monotonic), and the timer that ends the process.
  gint64 quit_started = 0;
  guint quit_deadline = 0;

  const config::WindowConfig& window_config() const { return config.windows.front(); }
  void raise_exit_request(std::optional<int> code);
  void destroy_window();
  Status deliver_event(std::string_view event, std::string_view payload_json);
  // The window's close request goes to its page, or waits for one that listens: the window
  // goes only when its page lets it, so neither the writer's work nor the menu goes unasked.
  // It reaches the page behind every key the writer typed before it.
  void request_close();
  // Quit: the close request, with a bound on how long the page may take to answer it.
  void request_quit();
  // The page has done something (taken keys, sent a request): a quitting page gets more time.
  void page_progressed();
  // A key fence has come back from the page.
  void key_fence_returned(guint32 serial);
  // The page has started listening to `event`.
  void page_listens(const std::string& event);
  // The page and its subscriptions are gone: its web process ended or a new document came.
  void page_gone();
};

// The window "main" with its web view, bridge and menu.
void create_main_window(Shell& shell);

// Serves the embedded page on the application's own URI scheme.
inline constexpr const char* kPageScheme = "tessaline";
void register_page_scheme(Shell& shell, WebKitWebContext* context);
// Answers a request on the page's scheme with `bytes` (the caller keeps its reference), or as
// not found.
void respond_with_bytes(WebKitURISchemeRequest* request, GBytes* bytes, const char* content_type);
void respond_not_found(WebKitURISchemeRequest* request, const char* path);

// Page requests: envelope, invoke key, shell commands, then the application's handler.
void connect_command_bridge(Shell& shell, WebKitUserContentManager* content);
// One page request's text, however it came; `responder` answers it.
void handle_page_request(Shell& shell, std::shared_ptr<const char> text, std::unique_ptr<Responder> responder);

// Where the page posts the requests that carry a file's bytes, on the page's scheme.
inline constexpr const char* kBodyRequestPath = "/invoke";
// Answers a POST on the page's scheme: a page request sent as the body, at kBodyRequestPath only.
void serve_body_request(Shell& shell, WebKitURISchemeRequest* request);

// The shell's own page commands ("shell:group|command"), checked against the window's grant.
void handle_shell_command(Shell& shell, const std::string& name, std::string_view args_json,
                          std::unique_ptr<Responder> responder);

// The configuration's default icon as a pixbuf (new reference), or null when malformed.
GdkPixbuf* icon_pixbuf(const config::Icon& icon);

// The application menu: About and Quit, and Edit.
GtkWidget* create_app_menu(Shell& shell);
// Runs the menu command a key stands for at `turn`; false when there is none.
bool run_shortcut(Shell& shell, const GdkEventKey& event, KeyTurn turn);

// Sends the web view a key fence with `serial`, behind the keys it still holds for the page.
void send_key_fence(Shell& shell, guint32 serial);
// From now on each fence that comes back reaches `Shell::key_fence_returned`, wherever it lands.
void catch_key_fences(Shell& shell);

// A new reference to the settings the page's web view is made with.
WebKitSettings* page_view_settings();

// WebDriver support, present only in the end-to-end build.
void allow_automation(Shell& shell, WebKitWebContext* context);

// Start-up milestones, reported only by the start-up benchmark's build.
void add_startup_probe(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace tessaline::shell
