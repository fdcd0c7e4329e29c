#include "lib/startup_book_reply.h"

#include <system_error>
#include <thread>

#include "shell/ascii_reply.h"
#include "storage/file_operations.h"
#include "storage/storage.h"

namespace tessaline {
namespace {

// The save pointer's text, or nothing where there is none to read: no book is prepared then.
std::optional<std::string> pointer_text(const std::filesystem::path& folder) {
  storage::FileSystem& fs = storage::posix_file_system();
  if (!fs.exists(folder / storage::pointer_name)) return std::nullopt;
  Outcome<std::string> text = storage::read_text_file(fs, folder / storage::pointer_name);
  if (!text) return std::nullopt;
  return std::move(text).value();
}

}  // namespace

void StartupBookReply::on_own_thread(std::function<void()> work) {
  // Detached: the process may end before it is done, and nothing waits for it.
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
  }
}

void StartupBookReply::prepare(std::shared_ptr<SaveLock> save_lock, std::filesystem::path folder) {
  start_([self = shared_from_this(), save_lock = std::move(save_lock), folder = std::move(folder)] {
    self->read(*save_lock, folder);
  });
}

void StartupBookReply::read(SaveLock& save_lock, const std::filesystem::path& folder) {
  std::lock_guard save(save_lock.mutex);
  {
    std::lock_guard lock(mutex_);
    if (taken_) return;
  }
  std::optional<std::string> pointer = pointer_text(folder);
  if (!pointer) return;
  // A failure is left to `load_book` to meet and report itself.
  Outcome<std::optional<storage::Book>> loaded = storage::load_saved_book(folder);
  if (!loaded || !loaded.value()) return;
  // Written as the page is sent it, so that little is left for the main thread.
  std::string json = shell::ascii_reply(storage::book_to_json(*loaded.value()));
  std::lock_guard lock(mutex_);
  if (!taken_) prepared_ = Prepared{folder, std::move(*pointer), std::move(json)};
}

std::optional<std::string> StartupBookReply::take(const std::filesystem::path& folder) {
  std::optional<Prepared> prepared;
  {
    std::lock_guard lock(mutex_);
    taken_ = true;
    prepared.swap(prepared_);
  }
  if (!prepared || prepared->folder != folder || pointer_text(folder) != prepared->pointer) return std::nullopt;
  return std::move(prepared->json);
}

}  // namespace tessaline
