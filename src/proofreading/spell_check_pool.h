// A few spell-check threads, each with its own dictionaries, sharing out the checks' work so
// that the slow part, the suggestions, runs in parallel.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "proofreading/suggestion_cache.h"

namespace tessaline::proofreading {

class ThreadDictionaries;

// The process's pool: enough threads to spread one section's suggestions, few enough to leave
// the window its cores; more distinct words than a long book misspells, some megabytes at most.
inline constexpr std::size_t kSpellCheckThreads = 6;
inline constexpr std::size_t kCachedSuggestionWords = 20'000;

class SpellCheckPool {
 public:
  // True once nobody waits for the check's answer any more.
  using Abandoned = std::function<bool()>;
  // Receives the reply's JSON text, once, on a spell-check thread.
  using Answer = std::function<void(const std::string& json)>;

  // The process's pool, started on first use and kept until the process ends.
  static SpellCheckPool& shared();

  SpellCheckPool(std::size_t threads, std::size_t cached_words);
  // Joins the threads once each has finished its piece in hand; checks not answered by then never are.
  ~SpellCheckPool();
  SpellCheckPool(const SpellCheckPool&) = delete;
  SpellCheckPool& operator=(const SpellCheckPool&) = delete;

  // Checks a valid UTF-8 text in a language the checker offers. The work of the checks in hand
  // is taken in turns, one piece of each check at a time, so a short check never waits for a
  // long one to end; a check that is abandoned asks for no further suggestions.
  void check(std::string text, std::string language, Abandoned abandoned, Answer answer);

 private:
  struct Check;
  struct Work;

  void serve();
  Work next_work(std::unique_lock<std::mutex>& lock, const ThreadDictionaries& dictionaries);
  void find(Check& check, ThreadDictionaries& dictionaries);
  void suggest(Check& check, std::size_t word, ThreadDictionaries& dictionaries);
  void finish_if_done(const std::shared_ptr<Check>& check, std::unique_lock<std::mutex>& lock);

  SuggestionCache cache_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::deque<std::shared_ptr<Check>> checks_;  // in hand; the next turn goes to the front one
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tessaline::proofreading
