/*
 * Tests the one-message channel's four endings: a message sent before the receive starts, the
 * sender dropped during a wait, a deadline passing with nothing sent, and a send after the
 * receiver is gone.
 */
#include "proofreading/single_use_channel.h"

#include <gtest/gtest.h>

#include <thread>

namespace tessaline::proofreading {
namespace {

using namespace std::chrono_literals;
using Channel = SingleUseChannel<int>;
using Clock = std::chrono::steady_clock;

TEST(SingleUseChannel, KeepsAMessageSentBeforeTheReceiveStarts) {
  auto [sender, receiver] = Channel::open();
  EXPECT_TRUE(sender.send(7));
  // A deadline that has already passed still yields the stored message, because the wait checks
  // its condition before giving up.
  EXPECT_EQ(receiver.receive_until(Clock::now()), 7);
}

TEST(SingleUseChannel, DroppedSenderEndsTheWaitLongBeforeTheDeadline) {
  auto [sender, receiver] = Channel::open();
  std::thread dropper([owned = std::move(sender)]() mutable {
    std::this_thread::sleep_for(10ms);
    // Moving the sender into a local that leaves scope runs its destructor, whose release wakes
    // the receiver with no message; without that the hour-long deadline would hang the test.
    Channel::Sender gone = std::move(owned);
  });
  EXPECT_EQ(receiver.receive_until(Clock::now() + 1h), std::nullopt);
  dropper.join();
}

TEST(SingleUseChannel, DeadlinePassesWithoutAMessage) {
  auto [sender, receiver] = Channel::open();
  EXPECT_EQ(receiver.receive_until(Clock::now() + 20ms), std::nullopt);
}

TEST(SingleUseChannel, SendAfterTheReceiverHasGoneIsDroppedQuietly) {
  auto [sender, receiver] = Channel::open();
  { Channel::Receiver gone = std::move(receiver); }
  EXPECT_FALSE(sender.send(7));
}

}  // namespace
}  // namespace tessaline::proofreading
