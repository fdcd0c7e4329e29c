#include "proofreading/spell_check_pool.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "proofreading/proof_check.h"
#include "proofreading/proof_reply.h"
#include "proofreading/spell_dictionary.h"

namespace tessaline::proofreading {
namespace {

constexpr char kUnavailable[] = R"({"error":"That proofreader language is unavailable on this Mac."})";

}  // namespace

struct SpellCheckPool::Check {
  std::string text;
  std::string language;
  Abandoned abandoned;
  Answer answer;
  bool find_taken = false;
  bool found = false;
  bool unavailable = false;
  std::vector<ProofFinding> findings;
  std::vector<std::string> words;  // flagged words whose suggestions are not cached
  std::size_t next_word = 0;       // the next of `words` to hand out
  std::size_t running = 0;         // words being worked out now
  std::unordered_map<std::string, std::vector<std::string>> suggestions;

  bool has_work() const { return !find_taken || (found && next_word < words.size()); }
  bool done() const { return found && next_word == words.size() && running == 0; }
};

struct SpellCheckPool::Work {
  enum class Kind { stop, find, open, suggest, finish } kind = Kind::stop;
  std::shared_ptr<Check> check;
  std::size_t word = 0;
};

SpellCheckPool& SpellCheckPool::shared() {
  static SpellCheckPool* pool = new SpellCheckPool(kSpellCheckThreads, kCachedSuggestionWords);  // lives until the process ends
  return *pool;
}

SpellCheckPool::SpellCheckPool(std::size_t threads, std::size_t cached_words) : cache_(cached_words) {
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
}

SpellCheckPool::~SpellCheckPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void SpellCheckPool::check(std::string text, std::string language, Abandoned abandoned, Answer answer) {
  auto check = std::make_shared<Check>();
  check->text = std::move(text);
  check->language = std::move(language);
  check->abandoned = std::move(abandoned);
  check->answer = std::move(answer);
  {
    std::lock_guard lock(mutex_);
    checks_.push_back(std::move(check));
  }
  work_ready_.notify_one();
}

void SpellCheckPool::serve() {
  ThreadDictionaries dictionaries;
  std::unique_lock lock(mutex_);
  for (;;) {
    Work work = next_work(lock, dictionaries);
    if (work.kind == Work::Kind::stop) return;
    if (work.kind == Work::Kind::open) {
      lock.unlock();
      dictionaries.get(work.check->language);
      lock.lock();
      continue;
    }
    if (work.kind != Work::Kind::finish) {
      lock.unlock();
      if (work.kind == Work::Kind::find) {
        find(*work.check, dictionaries);
      } else {
        suggest(*work.check, work.word, dictionaries);
      }
      lock.lock();
      if (work.kind == Work::Kind::find) {
        work.check->found = true;
        work_ready_.notify_all();
      } else {
        --work.check->running;
      }
    }
    finish_if_done(work.check, lock);
  }
}

SpellCheckPool::Work SpellCheckPool::next_work(std::unique_lock<std::mutex>& lock, const ThreadDictionaries& dictionaries) {
  for (;;) {
    if (stopping_) return {};
    // A new check's first step comes before anything else: it is quick, and it tells how much
    // work the check holds.
    for (const std::shared_ptr<Check>& check : checks_) {
      if (check->find_taken) continue;
      check->find_taken = true;
      return {Work::Kind::find, check};
    }
    for (auto at = checks_.begin(); at != checks_.end(); ++at) {
      std::shared_ptr<Check> check = *at;
      if (!check->has_work()) continue;
      if (check->abandoned()) {
        check->next_word = check->words.size();
        if (check->running == 0) return {Work::Kind::finish, check};
        continue;
      }
      // Opening a dictionary takes long and one thread at a time: the words go meanwhile to the
      // threads that have theirs open, rather than wait with this one.
      if (!dictionaries.tried(check->language)) return {Work::Kind::open, check};
      // Taken in turns: this check waits behind the others for its next word.
      checks_.erase(at);
      checks_.push_back(check);
      ++check->running;
      return {Work::Kind::suggest, check, check->next_word++};
    }
    work_ready_.wait(lock);
  }
}

void SpellCheckPool::find(Check& check, ThreadDictionaries& dictionaries) {
  const SpellDictionary* dictionary = dictionaries.get(check.language);
  if (dictionary == nullptr) {
    check.unavailable = true;
    return;
  }
  check.findings = find_proof_findings(check.text, *dictionary);
  for (std::string& word : words_to_suggest(check.text, check.findings)) {
    if (auto cached = cache_.find(check.language, word)) {
      check.suggestions.emplace(std::move(word), std::move(*cached));
    } else {
      check.words.push_back(std::move(word));
    }
  }
  // Longer words take longer; handed out first, they leave no long one to finish alone at the end.
  std::stable_sort(check.words.begin(), check.words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void SpellCheckPool::suggest(Check& check, std::size_t word, ThreadDictionaries& dictionaries) {
  // `words` stays as it is once found, so it is read here without the lock.
  const std::string& asked = check.words[word];
  const SpellDictionary* dictionary = dictionaries.get(check.language);
  std::vector<std::string> suggestions = dictionary ? suggestions_for(asked, *dictionary) : std::vector<std::string>{};
  cache_.store(check.language, asked, suggestions);
  std::lock_guard lock(mutex_);
  check.suggestions.emplace(asked, std::move(suggestions));
}

void SpellCheckPool::finish_if_done(const std::shared_ptr<Check>& check, std::unique_lock<std::mutex>& lock) {
  if (!check->done()) return;
  auto at = std::find(checks_.begin(), checks_.end(), check);
  if (at == checks_.end()) return;  // another thread is finishing it
  checks_.erase(at);
  lock.unlock();
  if (check->unavailable) {
    check->answer(kUnavailable);
  } else {
    // Words skipped because the check was abandoned go without suggestions; nobody reads them.
    nlohmann::json reply = build_proof_reply(check->text, check->findings, [&](const TextRange& range) {
      auto found = check->suggestions.find(std::string(range.in(check->text)));
      return found == check->suggestions.end() ? std::vector<std::string>{} : found->second;
    });
    check->answer(encode_proof_reply(reply));
  }
  lock.lock();
}

}  // namespace tessaline::proofreading
