#include "shell/unpacked_page.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline::shell {
namespace {

std::string text(GBytes* bytes) {
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string copy(data, size);
  g_bytes_unref(bytes);
  return copy;
}

// Asked at once, before the thread can have reached the last assets, and in reverse order.
TEST(UnpackedPage, GivesEachAssetAsItsStoreUnpacksIt) {
  const config::AssetStore& store = config::page_assets();
  UnpackedPage page(store);
  auto entries = store.entries();
  for (auto asset = entries.rbegin(); asset != entries.rend(); ++asset) {
    GBytes* bytes = page.bytes(asset->key);
    ASSERT_NE(bytes, nullptr) << asset->key;
    EXPECT_EQ(text(bytes), *store.unpack(asset->key)) << asset->key;
  }
  EXPECT_EQ(text(page.bytes("/index.html")), *store.unpack("/index.html"));
  for (const char* unknown : {"", "/", "/Index.html", "/assets/"}) EXPECT_EQ(page.bytes(unknown), nullptr) << unknown;
}

}  // namespace
}  // namespace tessaline::shell
