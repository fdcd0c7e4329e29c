// Hunspell bounds its slower suggestion searches by clock(), the process's CPU time. With several
// spell-check threads that clock runs several times as fast as one thread's work, so the searches
// would stop early and offer fewer suggestions than a single thread finds. Every program that
// checks spelling therefore answers clock() with the calling thread's own CPU time, which is what
// the process's was while one thread did all the checking.
#include <ctime>

extern "C" clock_t clock() noexcept {
  timespec used{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0) return static_cast<clock_t>(-1);
  constexpr long kNanosecondsPerTick = 1'000'000'000L / CLOCKS_PER_SEC;
  return static_cast<clock_t>(used.tv_sec) * CLOCKS_PER_SEC + static_cast<clock_t>(used.tv_nsec / kNanosecondsPerTick);
}
