#include <gtest/gtest.h>

#include <ctime>
#include <thread>

namespace {

// What Hunspell's time limits read: another thread's work must not use up this thread's time.
TEST(ThreadCpuClock, CountsOnlyTheCallingThreadsTime) {
  std::clock_t before = std::clock();
  std::thread busy([] {
    std::clock_t start = std::clock();
    volatile unsigned long spin = 0;
    while (std::clock() - start < CLOCKS_PER_SEC / 5) spin = spin + 1;
  });
  busy.join();
  EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 20);
}

}  // namespace
