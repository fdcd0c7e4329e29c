/*
 * Assembles the application record from fixed values: a version parsed from text, a single main
 * window, the decoded icon, the shell's permission groups, the grant resolved from them, and the
 * embedded page store.
 */
#include "config/app_config.h"
#include "config/default_icon.h"
#include "config/permission_descriptions.h"

namespace tessaline::config {
namespace {

// Reads dot-separated decimal parts left to right, multiplying the current part by ten for each
// digit: "0.1.0" gives 0, 1, 0, and "1.12.3" gives a minor of 1 then 12. Pre-release and build
// metadata stay empty.
Version parse_version(std::string_view text) {
  Version version;
  std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
  std::size_t part = 0;
  for (char c : text) {
    if (c == '.') {
      ++part;
    } else {
      *parts[part] = *parts[part] * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  return version;
}

WindowConfig main_window() {
  WindowConfig window;
  window.label = "main";
  window.page = "index.html";
  window.title = "Tessaline";
  window.inner_size = {1180, 800};
  window.min_inner_size = Size{600, 500};
  return window;
}

}  // namespace

AppConfig generated_context() {
  AppConfig config;
  config.product_name = "Tessaline";
  config.version = parse_version("0.1.0");
  config.identifier = "com.ardenholt.marlowen";
  config.package_name = "marlowen";
  config.authors = {"you"};
  config.description = "A writing application for novelists";
  config.dev_server_url = "http://localhost:1420/";
  config.page_dist_dir = "../dist";
  config.windows = {main_window()};
  config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                         "icons/icon.ico"};
  config.minimum_macos_version = "10.13";
  config.default_window_icon = {32, 32, std::vector<std::uint8_t>(kDefaultIconRgba.begin(), kDefaultIconRgba.end())};
  config.permission_descriptions = shell_permission_descriptions();
  // Must follow the line above: the grant is built from the default sets of the descriptions just
  // stored.
  config.grant = resolve_grant(config.permission_descriptions, "main");
  config.assets = &page_assets();
  return config;
}

}  // namespace tessaline::config
