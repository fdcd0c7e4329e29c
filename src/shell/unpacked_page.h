// The embedded page, unpacked on a thread of its own while the web view's processes start, so
// that the main thread answers the page's requests from memory: the first of them come while
// it also hands the page its book.
#pragma once

#include <glib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "config/asset_store.h"

namespace tessaline::shell {

class UnpackedPage {
 public:
  // Starts unpacking every asset of `store`, which outlives this.
  explicit UnpackedPage(const config::AssetStore& store);

  // A new reference to the unpacked bytes of the asset whose key is `key`, waiting for the
  // thread if it has not reached that asset yet; null when no asset has this key.
  GBytes* bytes(std::string_view key);

 private:
  struct Progress {
    std::mutex mutex;
    std::condition_variable advanced;
    // One slot per asset of the store, in its order; filled from the front.
    std::vector<GBytes*> unpacked;
    std::size_t done = 0;
    bool unpacking = false;
    ~Progress();
  };
  static void unpack_all(const config::AssetStore& store, Progress& progress);

  const config::AssetStore& store_;
  std::shared_ptr<Progress> progress_;
};

}  // namespace tessaline::shell
