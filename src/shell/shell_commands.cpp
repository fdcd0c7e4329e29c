// The shell's own page commands. Each is refused unless the window's grant lists it.
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "shell/ascii_reply.h"
#include "shell/bridge_script.h"
#include "shell/shell_state.h"
#include "shell/url_scope.h"

namespace tessaline::shell {
namespace {

using nlohmann::json;
using Command = std::function<void(Shell&, const json&, Responder&)>;

// Gives "" when the key is missing or not a string, so {"event": 3} reads as the empty name
// instead of throwing.
std::string text_arg(const json& args, const char* key) {
  auto found = args.find(key);
  return found != args.end() && found->is_string() ? found->get<std::string>() : std::string();
}

json size_json(int width, int height) { return {{"width", width}, {"height", height}}; }

json position_json(int x, int y) { return {{"x", x}, {"y", y}}; }

// The inner measures are the page's: the web view's area, below the menu bar.
void inner_size(Shell& shell, const json&, Responder& out) {
  // Zero-initialised, so a view that has no allocation yet reports 0×0.
  GtkAllocation allocation{};
  gtk_widget_get_allocation(GTK_WIDGET(shell.view), &allocation);
  out.answer_json(size_json(allocation.width, allocation.height).dump());
}

void inner_position(Shell& shell, const json&, Responder& out) {
  int x = 0, y = 0, dx = 0, dy = 0;
  // The window's screen origin plus the view's offset inside the window gives the view's screen
  // position. With origin (100,50) and a 24-pixel menu bar above the view, the answer is (100,74).
  // An unrealised window keeps the origin at 0,0.
  if (GdkWindow* gdk = gtk_widget_get_window(shell.window)) gdk_window_get_origin(gdk, &x, &y);
  gtk_widget_translate_coordinates(GTK_WIDGET(shell.view), shell.window, 0, 0, &dx, &dy);
  out.answer_json(position_json(x + dx, y + dy).dump());
}

void outer_size(Shell& shell, const json&, Responder& out) {
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(shell.window), &width, &height);
  out.answer_json(size_json(width, height).dump());
}

void outer_position(Shell& shell, const json&, Responder& out) {
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(shell.window), &x, &y);
  out.answer_json(position_json(x, y).dump());
}

// Answers the bare JSON literal true or false.
void window_flag(Responder& out, bool value) { out.answer_json(value ? "true" : "false"); }

GdkWindowState window_state(Shell& shell) {
  GdkWindow* gdk = gtk_widget_get_window(shell.window);
  // A window with no GdkWindow yet reports an empty state, so minimized and fullscreen both read
  // false.
  return gdk != nullptr ? gdk_window_get_state(gdk) : GdkWindowState{};
}

void listen(Shell& shell, const json& args, Responder& out) {
  // The reply is sent before page_listens runs, so it comes ahead of anything page_listens does.
  out.answer_json("null");
  shell.page_listens(text_arg(args, "event"));
}

void unlisten(Shell& shell, const json& args, Responder& out) {
  // Erasing an event that was never listened to changes nothing and still answers null.
  shell.listened_events.erase(text_arg(args, "event"));
  out.answer_json("null");
}

void emit(Shell& shell, const json& args, Responder& out) {
  auto payload = args.find("payload");
  // A missing payload is sent as the JSON text null. A present one is re-serialised by dump, so
  // its original spacing is not kept.
  Status sent = shell.deliver_event(text_arg(args, "event"), payload != args.end() ? payload->dump() : "null");
  sent ? out.answer_json("null") : out.answer_error(sent.error());
}

void emit_to(Shell& shell, const json& args, Responder& out) {
  // Only this window's own label is a target. With target "other" and label "main", the page gets
  // null and nothing is delivered.
  if (text_arg(args, "target") != shell.window_config().label) return out.answer_json("null");
  emit(shell, args, out);
}

void answer_close_request(Shell& shell, const json& args, Responder& out) {
  auto id = args.find("id");
  auto prevented = args.find("prevented");
  // The id must be an unsigned number that is still pending. erase both checks and consumes it, so
  // a second answer to the same id gets the error.
  if (id == args.end() || !id->is_number_unsigned() || !shell.pending_close_requests.erase(id->get<unsigned>())) {
    return out.answer_error("There is no such close request.");
  }
  out.answer_json("null");
  // Only an explicit prevented: true keeps the window. A missing or non-boolean value lets the
  // close go ahead, after the null reply has been sent.
  if (prevented == args.end() || !prevented->is_boolean() || !prevented->get<bool>()) shell.destroy_window();
}

void open_url(Shell& shell, const json& args, Responder& out) {
  std::string url = text_arg(args, "url");
  // The URL must match one of the grant's link_scope patterns before anything is launched.
  if (!url_in_scope(url, shell.config.grant.link_scope)) return out.answer_error("Not allowed to open url " + url);
  // The program that opens the link runs in the writer's environment, not the page's.
  GAppLaunchContext* launch = g_app_launch_context_new();
  if (shell.page_fonts) shell.page_fonts->restore_writer_environment(launch);
  GError* error = nullptr;
  bool opened = g_app_info_launch_default_for_uri(url.c_str(), launch, &error);
  g_object_unref(launch);
  if (!opened) {
    // GIO set `error` on failure; its message is copied out before the error is freed.
    std::string text = error->message;
    g_error_free(error);
    return out.answer_error(text);
  }
  out.answer_json("null");
}

const std::map<std::string, Command>& commands() {
  // Built once on first use; keys are permission keys in "group:command" form.
  static const std::map<std::string, Command> table = {
      {"event:listen", listen},
      {"event:unlisten", unlisten},
      {"event:emit", emit},
      {"event:emit_to", emit_to},
      {"window:inner_size", inner_size},
      {"window:outer_size", outer_size},
      {"window:outer_position", outer_position},
      {"window:inner_position", inner_position},
      {"window:title", [](Shell& s, const json&, Responder& out) {
         out.answer_json(json_string(gtk_window_get_title(GTK_WINDOW(s.window))));
       }},
      {"window:scale_factor", [](Shell& s, const json&, Responder& out) {
         out.answer_json(std::to_string(gtk_widget_get_scale_factor(s.window)));
       }},
      {"window:is_focused", [](Shell& s, const json&, Responder& out) {
         window_flag(out, gtk_window_is_active(GTK_WINDOW(s.window)));
       }},
      {"window:is_visible", [](Shell& s, const json&, Responder& out) {
         window_flag(out, gtk_widget_is_visible(s.window));
       }},
      {"window:is_resizable", [](Shell& s, const json&, Responder& out) {
         window_flag(out, gtk_window_get_resizable(GTK_WINDOW(s.window)));
       }},
      {"window:is_decorated", [](Shell& s, const json&, Responder& out) {
         window_flag(out, gtk_window_get_decorated(GTK_WINDOW(s.window)));
       }},
      {"window:is_maximized", [](Shell& s, const json&, Responder& out) {
         window_flag(out, gtk_window_is_maximized(GTK_WINDOW(s.window)));
       }},
      {"window:is_minimized", [](Shell& s, const json&, Responder& out) {
         window_flag(out, (window_state(s) & GDK_WINDOW_STATE_ICONIFIED) != 0);
       }},
      {"window:is_fullscreen", [](Shell& s, const json&, Responder& out) {
         window_flag(out, (window_state(s) & GDK_WINDOW_STATE_FULLSCREEN) != 0);
       }},
      {"window:is_closable", [](Shell& s, const json&, Responder& out) {
         window_flag(out, gtk_window_get_deletable(GTK_WINDOW(s.window)));
       }},
      {"application:name", [](Shell& s, const json&, Responder& out) {
         out.answer_json(json_string(s.config.product_name));
       }},
      {"application:version", [](Shell& s, const json&, Responder& out) {
         const auto& v = s.config.version;
         // Formats the configured version as major.minor.patch, e.g. "1.4.0", sent as a JSON
         // string.
         out.answer_json(json_string(std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch)));
       }},
      {"application:identifier", [](Shell& s, const json&, Responder& out) {
         out.answer_json(json_string(s.config.identifier));
       }},
      {"opener:open_url", open_url},
  };
  return table;
}

// "shell:window|inner_size" → "window:inner_size"
std::string permission_key(std::string_view name) {
  // Drops the six-character "shell:" prefix and turns only the first '|' into ':'.
  name.remove_prefix(std::string_view("shell:").size());
  std::string key(name);
  if (auto bar = key.find('|'); bar != std::string::npos) key[bar] = ':';
  return key;
}

bool allowed(const Shell& shell, const std::string& key) {
  const std::string& window = shell.window_config().label;
  // Answering a close request belongs to the close-request subscription, made by listening.
  if (key == "window:answer_close_request") return shell.config.grant.allows("event:listen", window);
  return shell.config.grant.allows(key, window);
}

}  // namespace

void handle_shell_command(Shell& shell, const std::string& name, std::string_view args_json,
                          std::unique_ptr<Responder> responder) {
  std::string key = permission_key(name);
  // Permission is checked before the table lookup, so a command that is neither granted nor known
  // is reported as not allowed.
  if (!allowed(shell, key)) return responder->answer_error(key + " not allowed on window " + shell.window_config().label);
  if (key == "window:answer_close_request") {
    // Bypasses the table and the window check. Arguments that fail to parse become a discarded
    // value whose find gives end(), so the page gets the no-such-request error.
    return answer_close_request(shell, json::parse(args_json, nullptr, false), *responder);
  }
  auto command = commands().find(key);
  if (command == commands().end()) return responder->answer_error(key + " is not available on this system");
  // Checked after the lookup, so without a window an unknown command still reports that it is not
  // available.
  if (shell.window == nullptr) return responder->answer_error("no window is open");
  json args = json::parse(args_json, nullptr, false);
  // Malformed or non-object arguments become an empty object, so each command sees missing keys
  // rather than a parse failure.
  if (!args.is_object()) args = json::object();
  command->second(shell, args, *responder);
}

}  // namespace tessaline::shell
