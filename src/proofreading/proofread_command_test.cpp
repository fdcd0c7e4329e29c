/*
 * Tests `proofread_section_within` end to end. Refused arguments are answered before the call
 * returns. Accepted texts run through a `TestMainLoop` on this thread while the command is called
 * from another thread. A refused post is reported as a failure to start, and an unrun loop leads
 * to the timeout answer. The checks rely on the real system spell checker, for instance its
 * suggestion "Ishmael" for "Ishmal".
 */
#include "proofreading/proofread_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "proofreading/testing/test_main_loop.h"

namespace tessaline::proofreading {
namespace {

using namespace std::chrono_literals;

constexpr const char* kShorter = "Check a shorter section of writing.";
constexpr const char* kLanguage = "Choose English (UK) or English (US).";

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Runs the command on a worker thread, as the dispatcher does, while this thread runs the loop.
Outcome<std::string> proofread(const std::string& text, const std::string& language,
                               std::chrono::steady_clock::duration wait = 10s) {
  // The loop must run on this thread so that the posted job can run. The answer callback quits the
  // loop, so `run` returns once `answer` is set.
  TestMainLoop loop;
  std::optional<Outcome<std::string>> answer;
  std::thread worker([&] {
    proofread_section_within(text, language, wait, post_to_main_thread, [&](Outcome<std::string> reply) {
      answer = std::move(reply);
      loop.quit();
    });
  });
  EXPECT_TRUE(loop.run());
  worker.join();
  return std::move(*answer);
}

// The answer of a call that must come before the command returns.
std::optional<Outcome<std::string>> answered_at_once(const std::string& text, const std::string& language,
                                                     const MainThreadPost& post) {
  std::optional<Outcome<std::string>> answer;
  // Only for calls answered before the command returns, which is when `answer` is read.
  proofread_section_within(text, language, 10s, post, [&](Outcome<std::string> reply) { answer = std::move(reply); });
  return answer;
}

TEST(ProofreadCommand, RefusesTextsAndLanguagesItCannotCheck) {
  struct Case {
    std::string text;
    std::string language;
    const char* error;
  };
  std::string astral = "😀";
  // 8,001 ASCII bytes are 8,001 units, and 4,001 emoji are 8,002 units. The text is checked before
  // the language, so the long "fr" case reports the length. Language names must match exactly,
  // with no other case, separator or trailing space.
  for (const Case& c : std::vector<Case>{
           {std::string(8'001, 'a'), "en_GB", kShorter},
           {repeated(astral, 4'001), "en_GB", kShorter},
           {std::string("call\0me", 7), "en_GB", kShorter},
           {std::string(8'001, 'a'), "fr", kShorter},
           {"Fine.", "en-GB", kLanguage},
           {"Fine.", "en_gb", kLanguage},
           {"Fine.", "en_US ", kLanguage},
           {"Fine.", "", kLanguage},
       }) {
    std::optional<Outcome<std::string>> outcome = answered_at_once(c.text, c.language, post_to_main_thread);
    ASSERT_TRUE(outcome && !*outcome) << c.language;
    EXPECT_EQ(outcome->error(), c.error) << c.language;
  }
}

TEST(ProofreadCommand, ChecksTextsUpToTheLimit) {
  const std::string clean = R"({"issues":[],"limited":0})";
  // The three texts sit at or under the limit: an empty text, 888 × 9 + 8 = 8,000 units, and 4,000
  // emoji = 8,000 units.
  for (const std::string& text : {std::string(), repeated("We sail. ", 888) + "Sail on.", repeated("😀", 4'000)}) {
    Outcome<std::string> outcome = proofread(text, "en_US");
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(outcome.value(), clean);
  }
}

TEST(ProofreadCommand, RepliesWithTheIssuesAsCompactJsonInKeyOrder) {
  Outcome<std::string> outcome = proofread("Call me Ishmal.", "en_GB");
  ASSERT_TRUE(outcome) << outcome.error();
  // "Ishmal" starts at byte 8 and is 6 long. The keys come out in alphabetical order because
  // nlohmann's default object sorts them. Only the first replacement is pinned down, since later
  // ones come from the system checker.
  EXPECT_TRUE(outcome.value().starts_with(
      R"({"issues":[{"kind":"spelling","length":6,"message":"Possible spelling mistake.","offset":8,)"
      R"("replacements":["Ishmael")"))
      << outcome.value();
  EXPECT_TRUE(outcome.value().ends_with(R"(],"text":"Ishmal"}],"limited":0})")) << outcome.value();
}

TEST(ProofreadCommand, JobTheMainThreadRefusesIsNotStarted) {
  bool job_dropped = false;
  // Refusing the post destroys the job and, with it, the channel's sending end.
  std::optional<Outcome<std::string>> outcome = answered_at_once("Call me Ishmal.", "en_GB", [&](std::function<void()> job) {
    job = nullptr;  // the sending end goes with it
    job_dropped = true;
    return false;
  });
  ASSERT_TRUE(outcome && !*outcome);
  EXPECT_EQ(outcome->error(), "The Mac proofreader could not start.");
  EXPECT_TRUE(job_dropped);
}

TEST(ProofreadCommand, ReturnsAtOnceAndAnswersAfterTheDeadlineWithoutHoldingItsThread) {
  // The loop never runs during the 50 ms wait, so the job cannot start and the wait can only end
  // by timing out.
  TestMainLoop loop;  // held but not run: the job and the check wait until the command has given up
  std::promise<Outcome<std::string>> answered;
  std::future<Outcome<std::string>> answer = answered.get_future();
  std::thread worker([&] {
    proofread_section_within("Call me Ishmal.", "en_GB", 50ms, post_to_main_thread,
                             [&](Outcome<std::string> reply) { answered.set_value(std::move(reply)); });
  });
  worker.join();
  // The worker thread has already returned, yet the answer is still pending on the blocking pool.
  EXPECT_EQ(answer.wait_for(0s), std::future_status::timeout);  // returned while the wait goes on
  Outcome<std::string> outcome = answer.get();
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), "The Mac proofreader took too long. Please try again.");
  // Running the queued job afterwards exercises a reply whose receiver has already been released.
  TestMainLoop::drain();  // the job runs, the bridge answers later, and nobody is waiting any more
}

}  // namespace
}  // namespace tessaline::proofreading
