/*
 * Unpacks every asset of a store on a detached thread into one slot per asset, in store order. On
 * the request side, bytes() waits on a condition variable until its slot is filled or the thread
 * has stopped. Both sides share a Progress held by shared_ptr, so the thread's writes stay valid
 * even after the UnpackedPage is gone. If no thread can start, each request unpacks its own asset.
 */
#include "shell/unpacked_page.h"

#include <string>
#include <system_error>
#include <thread>

namespace tessaline::shell {
namespace {

GBytes* unpacked_bytes(const config::AssetStore& store, const config::Asset& asset) {
  // The string is owned by the GBytes and is deleted when its last reference is released.
  auto* owned = new std::string(std::move(store.unpack(asset.key).value()));
  return g_bytes_new_with_free_func(owned->data(), owned->size(),
                                    [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
}

}  // namespace

UnpackedPage::Progress::~Progress() {
  for (GBytes* bytes : unpacked) {
    if (bytes != nullptr) g_bytes_unref(bytes);
  }
}

UnpackedPage::UnpackedPage(const config::AssetStore& store)
    : store_(store), progress_(std::make_shared<Progress>()) {
  // Every slot exists before the thread starts, so the thread only writes into slots and never
  // resizes the vector.
  progress_->unpacked.assign(store.entries().size(), nullptr);
  progress_->unpacking = true;
  // Detached: the process may end before it is done. Without a thread each request unpacks
  // its own asset.
  try {
    std::thread([&store, progress = progress_] { unpack_all(store, *progress); }).detach();
  } catch (const std::system_error&) {
    progress_->unpacking = false;
  }
}

void UnpackedPage::unpack_all(const config::AssetStore& store, Progress& progress) {
  for (const config::Asset& asset : store.entries()) {
    GBytes* bytes = unpacked_bytes(store, asset);
    std::lock_guard lock(progress.mutex);
    // Slots fill strictly in store order, so `done` is both the count and the next index.
    progress.unpacked[progress.done++] = bytes;
    progress.advanced.notify_all();
  }
  std::lock_guard lock(progress.mutex);
  progress.unpacking = false;
}

GBytes* UnpackedPage::bytes(std::string_view key) {
  const config::Asset* asset = store_.find(key);
  if (asset == nullptr) return nullptr;
  std::size_t index = static_cast<std::size_t>(asset - store_.entries().data());
  std::unique_lock lock(progress_->mutex);
  // An asset at index 3 waits until done reaches 4, or until the thread has stopped.
  progress_->advanced.wait(lock, [&] { return progress_->done > index || !progress_->unpacking; });
  if (progress_->done > index) return g_bytes_ref(progress_->unpacked[index]);
  lock.unlock();
  // The fallback unpacks a fresh copy after the lock is released, so other requests are not
  // blocked meanwhile.
  return unpacked_bytes(store_, *asset);
}

}  // namespace tessaline::shell
