// A channel that carries exactly one message from one thread to another, with a timed receive.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace tessaline::proofreading {

template <class T>
class SingleUseChannel {
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<T> message;
    bool sender_gone = false;
    bool receiver_gone = false;
  };

 public:
  class Sender {
   public:
    explicit Sender(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&&) = delete;
    ~Sender() { release(); }

    // Sends the one message and gives up the sending end. False when nobody receives any more;
    // the message is then dropped.
    bool send(T message) {
      bool received = false;
      {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->receiver_gone) {
          shared_->message = std::move(message);
          received = true;
        }
      }
      release();
      return received;
    }

    // Whether the receiving end is gone, so that a message would be dropped.
    bool receiver_gone() const {
      std::lock_guard lock(shared_->mutex);
      return shared_->receiver_gone;
    }

   private:
    // Wakes the receiver, which learns that no message will come after what it has.
    void release() {
      if (!shared_) return;
      {
        std::lock_guard lock(shared_->mutex);
        shared_->sender_gone = true;
      }
      shared_->changed.notify_all();
      shared_.reset();
    }

    std::shared_ptr<Shared> shared_;
  };

  class Receiver {
   public:
    explicit Receiver(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&&) = delete;
    ~Receiver() {
      if (!shared_) return;
      std::lock_guard lock(shared_->mutex);
      shared_->receiver_gone = true;
    }

    // The message, or nothing when the deadline passed or the sending end went without one.
    std::optional<T> receive_until(std::chrono::steady_clock::time_point deadline) {
      std::unique_lock lock(shared_->mutex);
      shared_->changed.wait_until(lock, deadline, [this] { return shared_->message || shared_->sender_gone; });
      return std::exchange(shared_->message, std::nullopt);
    }

   private:
    std::shared_ptr<Shared> shared_;
  };

  static std::pair<Sender, Receiver> open() {
    auto shared = std::make_shared<Shared>();
    return {Sender(shared), Receiver(shared)};
  }
};

}  // namespace tessaline::proofreading
