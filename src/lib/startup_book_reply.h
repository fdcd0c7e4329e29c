// The first `load_book`'s answer, read and written while the window and its page start: the
// page asks for the book as soon as it loads, and a large library's reading would otherwise
// start only then, on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "lib/save_lock.h"

namespace tessaline {

class StartupBookReply : public std::enable_shared_from_this<StartupBookReply> {
 public:
  // Starts a piece of work that nothing waits for.
  using Start = std::function<void(std::function<void()>)>;

  // Work starts on a detached thread of its own; without one, the first load reads the book itself.
  static void on_own_thread(std::function<void()> work);

  explicit StartupBookReply(Start start = on_own_thread) : start_(std::move(start)) {}

  // Reads the saved book of `folder` as work of its own, holding `save_lock` as any reader; the
  // answer is kept unless it has been taken meanwhile.
  void prepare(std::shared_ptr<SaveLock> save_lock, std::filesystem::path folder);

  // The prepared answer for `folder`, once: only while its save pointer still names what was
  // read, since a revision is never changed once in place. Call with the save lock held; from
  // then on nothing is prepared any more.
  std::optional<std::string> take(const std::filesystem::path& folder);

 private:
  void read(SaveLock& save_lock, const std::filesystem::path& folder);

  struct Prepared {
    std::filesystem::path folder;
    std::string pointer;
    std::string json;
  };
  Start start_;
  std::mutex mutex_;
  bool taken_ = false;
  std::optional<Prepared> prepared_;
};

}  // namespace tessaline
