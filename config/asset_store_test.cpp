/*
 * Checks the page store built into the executable: lookups match keys exactly, the expected page
 * files are present, and unpacking twice gives the same non-empty bytes.
 */
#include "config/asset_store.h"

#include <gtest/gtest.h>

namespace tessaline::config {
namespace {

TEST(AssetStore, FindsKeysByteForByte) {
  const AssetStore& store = page_assets();
  EXPECT_NE(store.find("/index.html"), nullptr);
  // Case changes, a missing or extra slash, the empty key and the root must all miss, in find and
  // in unpack alike.
  for (const char* near_miss : {"/Index.html", "index.html", "/index.html/", "/INDEX.HTML", "", "/"}) {
    EXPECT_EQ(store.find(near_miss), nullptr) << near_miss;
    EXPECT_FALSE(store.unpack(near_miss).has_value()) << near_miss;
  }
  // Every entry must be reachable through the probe table and resolve to its own element, not to
  // another entry whose key shares a slot.
  for (const Asset& asset : store.entries()) EXPECT_EQ(store.find(asset.key), &asset) << asset.key;
}

TEST(AssetStore, HoldsTheTemplateStylesheetMainScriptConvertersAndWordWorker) {
  const AssetStore& store = page_assets();
  int scripts = 0, stylesheets = 0, converters = 0, workers = 0;
  for (const Asset& asset : store.entries()) {
    std::string_view key = asset.key;
    if (key.starts_with("/assets/index-") && key.ends_with(".js")) ++scripts;
    if (key.starts_with("/assets/index-") && key.ends_with(".css")) ++stylesheets;
    for (const char* converter : {"/assets/mammoth.browser-", "/assets/turndown.browser.es-",
                                  "/assets/turndown-plugin-gfm.es-"}) {
      if (key.starts_with(converter)) ++converters;
    }
    if (key.starts_with("/assets/wordWorker-") && key.ends_with(".js")) ++workers;
  }
  EXPECT_EQ(scripts, 1);
  EXPECT_EQ(stylesheets, 1);
  EXPECT_EQ(converters, 3);
  EXPECT_EQ(workers, 1);
  // The total of 8 pins the whole store, so an added or dropped asset fails here even when the
  // prefix counts above still hold.
  EXPECT_EQ(store.entries().size(), 8u);
  std::string page = *store.unpack("/index.html");
  EXPECT_TRUE(page.starts_with("<!doctype html>"));
  EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(page.find("<div id=\"root\"></div>"), std::string::npos);
}

TEST(AssetStore, RepeatedUnpackGivesIdenticalBytes) {
  const AssetStore& store = page_assets();
  for (const Asset& asset : store.entries()) {
    auto first = store.unpack(asset.key);
    auto second = store.unpack(asset.key);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, *second) << asset.key;
    EXPECT_GT(first->size(), 0u);
  }
}

}  // namespace
}  // namespace tessaline::config
