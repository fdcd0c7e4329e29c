// The compiled-in description of the application that the shell needs before it opens a window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/asset_store.h"

namespace tessaline::config {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;
  std::string build_metadata;
  friend bool operator==(const Version&, const Version&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct WindowConfig {
  std::string label;
  std::string page;  // path of the embedded page the window opens
  std::string title;
  Size inner_size;
  std::optional<Size> min_inner_size;
  std::optional<Size> max_inner_size;
  bool centred = false;
  bool visible = true, focused = true, resizable = true, maximizable = true, minimizable = true;
  bool closable = true, decorated = true, shadow = true;
  bool fullscreen = false, maximized = false, transparent = false, private_browsing = false;
  bool handle_file_drops = true;
};

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel, rows top to bottom
};

// One group of the shell's own page commands: every command key, and those its default set allows.
struct PermissionDescription {
  std::string description;
  std::vector<std::string> commands;
  std::vector<std::string> default_set;
};

// The resolved grant: command key ("group:command") to the window pattern it is granted for.
struct PermissionGrant {
  std::map<std::string, std::string> commands;
  std::vector<std::string> link_scope;  // URL patterns the link opener accepts
  bool allows(const std::string& command, const std::string& window) const {
    auto found = commands.find(command);
    return found != commands.end() && found->second == window;
  }
};

struct AppConfig {
  std::string product_name;
  Version version;
  std::string identifier;
  std::string package_name;
  std::vector<std::string> authors;
  std::string description;
  std::string dev_server_url;
  std::string page_dist_dir;
  std::vector<WindowConfig> windows;
  std::optional<std::string> content_security_policy;
  bool isolation = false;
  std::vector<std::string> bundle_icons;
  std::string minimum_macos_version;
  Icon default_window_icon;
  std::map<std::string, PermissionDescription> permission_descriptions;
  PermissionGrant grant;
  const AssetStore* assets = nullptr;
};

// Builds the whole record from constants.
AppConfig generated_context();

}  // namespace tessaline::config
