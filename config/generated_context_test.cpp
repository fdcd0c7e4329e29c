/*
 * Checks the record generated_context returns: the product fields, the single main window with its
 * defaults, the icon size, and a grant that holds every group's default set for the main window
 * only.
 */
#include <gtest/gtest.h>

#include "config/app_config.h"

namespace tessaline::config {
namespace {

TEST(GeneratedContext, ProductAndWindow) {
  AppConfig config = generated_context();
  EXPECT_EQ(config.product_name, "Tessaline");
  EXPECT_EQ(config.version, (Version{0, 1, 0, "", ""}));
  EXPECT_EQ(config.identifier, "com.ardenholt.marlowen");
  EXPECT_EQ(config.package_name, "marlowen");
  EXPECT_FALSE(config.content_security_policy.has_value());
  ASSERT_EQ(config.windows.size(), 1u);
  const WindowConfig& window = config.windows[0];
  EXPECT_EQ(window.label, "main");
  EXPECT_EQ(window.page, "index.html");
  EXPECT_EQ(window.title, "Tessaline");
  EXPECT_EQ(window.inner_size, (Size{1180, 800}));
  EXPECT_EQ(window.min_inner_size, (Size{600, 500}));
  EXPECT_FALSE(window.max_inner_size.has_value());
  EXPECT_FALSE(window.centred);
  EXPECT_EQ(config.bundle_icons.front(), "icons/32x32.png");
  EXPECT_EQ(config.default_window_icon.width, 32);
  EXPECT_EQ(config.default_window_icon.height, 32);
  // 32 × 32 pixels at four bytes each is 4096.
  EXPECT_EQ(config.default_window_icon.rgba.size(), 4096u);
  ASSERT_NE(config.assets, nullptr);
}

TEST(GeneratedContext, GrantHoldsTheDefaultSetsForMainOnly) {
  AppConfig config = generated_context();
  EXPECT_EQ(config.permission_descriptions.size(), 11u);
  // 94 is the sum of the default sets: application 8, event 4, image 5, menu 22, path 8, resources
  // 1, tray 12, webview 4, window 28, opener 2, core 0.
  EXPECT_EQ(config.grant.commands.size(), 94u);
  for (const auto& [command, window] : config.grant.commands) EXPECT_EQ(window, "main") << command;

  for (const char* granted : {"event:listen", "event:emit_to", "window:inner_size", "window:title",
                              "application:name", "application:version", "application:identifier",
                              "opener:open_url", "opener:reveal_item_in_dir", "menu:set_icon", "tray:set_visible"}) {
    // allows matches the window name exactly, so the same command is refused for any other window.
    EXPECT_TRUE(config.grant.allows(granted, "main")) << granted;
    EXPECT_FALSE(config.grant.allows(granted, "other")) << granted;
  }
  // Each of these sits in a group's not-by-default list, except the last, which is in no group at
  // all.
  for (const char* refused : {"window:close", "window:destroy", "window:set_title", "window:set_size",
                              "application:exit", "application:default_window_icon", "webview:create_webview",
                              "opener:open_path", "window:nonexistent"}) {
    EXPECT_FALSE(config.grant.allows(refused, "main")) << refused;
  }
  EXPECT_EQ(config.grant.link_scope, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
}

}  // namespace
}  // namespace tessaline::config
