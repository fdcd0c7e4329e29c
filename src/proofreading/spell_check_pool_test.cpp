/*
 * Checks that the spell-check pool replies exactly as a check run in turn on one dictionary would,
 * both on a first request and on a repeated one. The helpers turn the pool's reply callback into a
 * future. A test can then wait on one answer while another check is still running. Each check
 * carries an abandoned predicate, and the tests use it to decide whether suggestions are still
 * sought.
 */
#include "proofreading/spell_check_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "proofreading/proof_check.h"
#include "proofreading/proof_reply.h"

namespace tessaline::proofreading {
namespace {

using nlohmann::json;

// The promise is held by shared_ptr because the pool keeps a copy of the callback and may call it
// on another thread after ask has returned.
std::future<std::string> ask(SpellCheckPool& pool, const std::string& text, SpellCheckPool::Abandoned abandoned) {
  auto answered = std::make_shared<std::promise<std::string>>();
  pool.check(text, "en_GB", std::move(abandoned), [answered](const std::string& reply) { answered->set_value(reply); });
  return answered->get_future();
}

// The check is never abandoned, and the call blocks until the reply arrives.
std::string asked(SpellCheckPool& pool, const std::string& text) {
  return ask(pool, text, [] { return false; }).get();
}

// One dictionary, every suggestion in turn.
std::string checked_in_turn(const std::string& text) {
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open("en_GB");
  // Builds the reference reply on the calling thread with a single dictionary, asking for each
  // flagged word's suggestions one after another.
  return encode_proof_reply(build_proof_reply(text, find_proof_findings(text, *dictionary), [&](const TextRange& word) {
    return suggestions_for(word.in(text), *dictionary);
  }));
}

// Made-up words that Hunspell takes a while to find suggestions for.
std::string nonsense(int words) {
  std::string text;
  // Two letters vary with i, so the words are all distinct, which keeps one word's answer from
  // serving another. i % 20 gives b to u and i / 20 gives b onwards; for example, i = 21 gives
  // "aeiouaeuocoueac".
  for (int i = 0; i < words; ++i) text += "aeiouaeuo" + std::string(1, static_cast<char>('b' + i % 20)) + "ouea" + std::string(1, static_cast<char>('b' + i / 20)) + " ";
  return text;
}

TEST(SpellCheckPool, RepliesAsACheckInTurnWouldFirstTimeAndFromTheCache) {
  const std::string text =
      "Teh harpooneer’s Queequeg sailed; Queequeg's Ramadans cam and teh whale was wrng. "
      "The the ship, a old one , sailed on.";
  SpellCheckPool pool(3, 100);
  std::string expected = checked_in_turn(text);
  EXPECT_EQ(asked(pool, text), expected);
  // The second identical request is answered from the cache and must still match.
  EXPECT_EQ(asked(pool, text), expected);
  // Guards the comparison itself: the reference reply must really hold ten issues.
  EXPECT_EQ(json::parse(expected)["issues"].size(), 10u) << expected;
}

TEST(SpellCheckPool, ShortCheckIsAnsweredWhileALongOneRuns) {
  SpellCheckPool pool(2, 1'000);
  // The long check goes in first. With two threads the short one must still come back before the
  // long one is done, which wait_for(0) then checks.
  std::future<std::string> long_check = ask(pool, nonsense(80), [] { return false; });
  std::future<std::string> short_check = ask(pool, "Call me Ishmal.", [] { return false; });
  EXPECT_EQ(json::parse(short_check.get())["issues"][0]["replacements"][0], "Ishmael");
  EXPECT_EQ(long_check.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  EXPECT_EQ(json::parse(long_check.get())["issues"].size(), 80u);
}

TEST(SpellCheckPool, AbandonedCheckAsksForNoMoreSuggestions) {
  SpellCheckPool pool(2, 1'000);
  // An always-true predicate still reports every nonsense word, but each comes with an empty
  // replacement list.
  json reply = json::parse(ask(pool, nonsense(40), [] { return true; }).get());
  ASSERT_EQ(reply["issues"].size(), 40u);
  for (const json& issue : reply["issues"]) EXPECT_EQ(issue["replacements"], json::array()) << issue["text"];
}

TEST(SpellCheckPool, UnknownLanguageIsUnavailable) {
  SpellCheckPool pool(1, 10);
  std::promise<std::string> answered;
  pool.check("Fine.", "xx_XX", [] { return false; }, [&](const std::string& reply) { answered.set_value(reply); });
  // An unknown tag is answered with an error object instead of issues.
  EXPECT_EQ(answered.get_future().get(), R"({"error":"That proofreader language is unavailable on this Mac."})");
}

}  // namespace
}  // namespace tessaline::proofreading
