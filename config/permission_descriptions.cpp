/*
 * Lists the shell's page-command groups, each with every command key and the subset it allows by
 * default, and turns those default sets into a grant for one window. group derives each default
 * set by removing the not-by-default list from the full list with except, so a default set keeps
 * the full list's order. resolve_grant then walks the groups in key order and maps each
 * "group:command" key to the window.
 */
#include "config/permission_descriptions.h"

#include <algorithm>
#include <vector>

namespace tessaline::config {
namespace {

using Commands = std::vector<std::string>;

// Searches left_out linearly for each command; names in left_out that are not in all have no
// effect, and duplicates in all are kept.
Commands except(const Commands& all, const Commands& left_out) {
  Commands kept;
  std::copy_if(all.begin(), all.end(), std::back_inserter(kept), [&](const std::string& command) {
    return std::find(left_out.begin(), left_out.end(), command) == left_out.end();
  });
  return kept;
}

// defaults is computed before commands is moved, since the move would leave commands empty for
// except.
PermissionDescription group(std::string description, Commands commands, const Commands& not_by_default) {
  Commands defaults = except(commands, not_by_default);
  return {std::move(description), std::move(commands), std::move(defaults)};
}

}  // namespace

std::map<std::string, PermissionDescription> shell_permission_descriptions() {
  std::map<std::string, PermissionDescription> groups;
  // Only the eight detail and listener commands, of sixteen, form the application default set.
  groups["application"] = group(
      "Reading the application's details and listening to it",
      {"name", "version", "identifier", "shell_version", "package_type", "supports_multiple_windows",
       "register_listener", "remove_listener", "hide", "show", "default_window_icon", "exit", "set_theme",
       "set_dock_visibility", "fetch_data_store_identifiers", "remove_data_store"},
      {"hide", "show", "default_window_icon", "exit", "set_theme", "set_dock_visibility",
       "fetch_data_store_identifiers", "remove_data_store"});
  // An empty not-by-default list puts every command of the group in its default set.
  groups["event"] = group("Listening to and emitting events", {"listen", "unlisten", "emit", "emit_to"}, {});
  groups["image"] = group("Making and reading images", {"new", "from_bytes", "from_path", "rgba", "size"}, {});
  groups["menu"] = group(
      "Building and changing menus",
      {"new", "create_default", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup",
       "set_as_app_menu", "set_as_window_menu", "set_as_help_menu", "set_as_windows_menu", "text", "set_text",
       "is_enabled", "set_enabled", "set_accelerator", "is_checked", "set_checked", "set_icon"},
      {});
  groups["path"] = group("Resolving and taking apart paths",
                         {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
                          "is_absolute"},
                         {});
  groups["resources"] = group("Closing resource handles", {"close"}, {});
  groups["tray"] = group("Tray icons",
                         {"new", "get_by_id", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
                          "set_show_menu_on_left_click", "set_menu_on_left_click", "set_temp_dir_path", "set_title",
                          "set_tooltip", "set_visible"},
                         {});
  // The webview and window groups are split into reads and changes; the full list is the reads
  // followed by the changes, and the changes are left out of the default set, so only the reads
  // are granted.
  const Commands webview_reads = {"get_all_webviews", "webview_position", "webview_size", "toggle_devtools"};
  const Commands webview_changes = {"create_webview", "create_webview_window", "set_webview_position",
                                    "set_webview_size", "set_webview_focus", "set_webview_zoom",
                                    "set_webview_background_color", "set_webview_auto_resize", "webview_show",
                                    "webview_hide", "webview_close", "reparent", "print", "clear_all_browsing_data"};
  Commands webview_all = webview_reads;
  webview_all.insert(webview_all.end(), webview_changes.begin(), webview_changes.end());
  groups["webview"] = group("Reading webviews", webview_all, webview_changes);
  const Commands window_reads = {
      "available_monitors", "current_monitor", "primary_monitor", "monitor_from_point", "cursor_position",
      "inner_position", "outer_position", "inner_size", "outer_size", "scale_factor", "theme", "title",
      "activity_name", "scene_identifier", "get_all_windows", "is_always_on_top", "is_closable", "is_decorated",
      "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
      "is_minimized", "is_resizable", "is_visible", "toggle_maximize_internal"};
  const Commands window_changes = {
      "create", "close", "destroy", "set_title", "set_size", "set_min_size", "set_max_size", "set_position",
      "set_focus", "show", "hide", "minimize", "unminimize", "maximize", "unmaximize", "toggle_maximize",
      "set_fullscreen", "set_always_on_top", "set_decorations", "set_resizable", "center", "start_dragging"};
  Commands window_all = window_reads;
  window_all.insert(window_all.end(), window_changes.begin(), window_changes.end());
  groups["window"] = group("Reading the window's state", window_all, window_changes);
  // open_path alone is left out of the opener's default set.
  groups["opener"] = group("Opening addresses with the desktop's default application",
                           {"open_url", "reveal_item_in_dir", "open_path"}, {"open_path"});
  // core lists no commands, so it adds nothing to the grant, though it still counts among the 11
  // groups.
  groups["core"] = {"The shell's default set: every group's default set", {}, {}};
  return groups;
}

PermissionGrant resolve_grant(const std::map<std::string, PermissionDescription>& descriptions,
                              const std::string& window) {
  PermissionGrant grant;
  for (const auto& [name, description] : descriptions) {
    // emplace keeps the first entry for a key; the group prefix keeps same-named commands apart,
    // so menu:set_icon and tray:set_icon are both granted.
    for (const std::string& command : description.default_set) grant.commands.emplace(name + ":" + command, window);
  }
  // The scope is the same fixed list whatever the descriptions hold.
  grant.link_scope = {"mailto:*", "tel:*", "http://*", "https://*"};
  return grant;
}

}  // namespace tessaline::config
