/*
 * Drives the C entry point end to end. Each check's answer arrives through record, which counts
 * the calls and quits the test loop once the last expected answer lands. The cases cover British
 * and American spellings, UTF-16 offsets, quotes and words with hyphens, stops or apostrophes, the
 * grammar rules, refused languages, two checks in flight at once, and the cap of 100 issues with
 * its limited flag.
 */
#include "proofreading/spell_check_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "proofreading/grammar_rules.h"
#include "proofreading/testing/test_main_loop.h"

namespace tessaline::proofreading {
namespace {

using nlohmann::json;

// The context handed to the bridge. loop stays null while ask looks for an answer given before
// return, so an immediate answer never quits a loop that is not running.
struct BridgeAnswer {
  std::optional<std::string> json;
  int calls = 0;
  TestMainLoop* loop = nullptr;
  std::atomic<int>* answered = nullptr;  // shared by checks in flight together: the loop ends with the last
};

void record(void* context, const char* text) {
  auto* answer = static_cast<BridgeAnswer*>(context);
  answer->json = text;
  ++answer->calls;
  // With no shared counter every answer is the last. With one, only the decrement that reaches
  // zero quits the loop, so two checks in flight end it only after both have answered.
  bool last = answer->answered == nullptr || --*answer->answered == 0;
  if (answer->loop != nullptr && last) answer->loop->quit();
}

struct Asked {
  std::string json;
  bool before_return;
};

// Tells apart the bridge's two ways of answering: at once inside marlowen_proofread, or later
// through the main loop, which is run only when nothing has arrived yet.
Asked ask(const std::string& text, const char* language) {
  TestMainLoop loop;
  BridgeAnswer answer;
  marlowen_proofread(text.c_str(), language, record, &answer);
  bool before_return = answer.json.has_value();
  if (!before_return) {
    answer.loop = &loop;
    EXPECT_TRUE(loop.run()) << "no answer for " << text;
  }
  // Draining afterwards lets any extra posted answer run, so the count that follows catches a
  // second call to record.
  TestMainLoop::drain();
  EXPECT_EQ(answer.calls, 1);
  return {answer.json.value_or(""), before_return};
}

json issues_of(const std::string& text, const char* language) { return json::parse(ask(text, language).json)["issues"]; }

TEST(SpellCheckBridge, BritishAndAmericanSpellings) {
  struct Case {
    const char* word;
    const char* language;
    bool flagged;
  };
  for (const Case& c : {Case{"colour", "en_GB", false}, Case{"colour", "en_US", true}, Case{"color", "en_GB", true},
                        Case{"color", "en_US", false}, Case{"realise", "en_GB", false},
                        Case{"realize", "en_GB", false}, Case{"realise", "en_US", true},
                        Case{"centre", "en_US", true}}) {
    // Exactly one issue means the word itself was flagged, while the words around it passed in
    // both spellings.
    json issues = issues_of(std::string("They ") + c.word + " it.", c.language);
    EXPECT_EQ(issues.size(), c.flagged ? 1u : 0u) << c.word << " " << c.language;
  }
}

// Even text with nothing to flag goes through the pool, so the answer comes later and never before
// return; limited is 0 because the cap was not reached.
TEST(SpellCheckBridge, CleanAndEmptyTextsAnswerLaterWithNoIssues) {
  for (const char* text : {"", "Call me Ishmael.", "She didn’t say; he wouldn't ask.",
                           "‘Quite,’ she said. 'Indeed,' he said. The sailors' ropes."}) {
    Asked asked = ask(text, "en_GB");
    EXPECT_FALSE(asked.before_return) << text;
    EXPECT_EQ(asked.json, R"({"issues":[],"limited":0})") << text;
  }
}

TEST(SpellCheckBridge, MisspellingCarriesUtf16RangeAndSuggestions) {
  // The emoji is two units and é one, so "Thsi" starts at unit 2 + 1 + 4 + 1.
  json issues = issues_of("😀 Café Thsi is wrng.", "en_GB");
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_EQ(issues[0]["offset"], 8);
  EXPECT_EQ(issues[0]["length"], 4);
  EXPECT_EQ(issues[0]["text"], "Thsi");
  EXPECT_EQ(issues[0]["kind"], "spelling");
  EXPECT_EQ(issues[0]["message"], "Possible spelling mistake.");
  // Offsets count UTF-16 units: wrng starts at 8 + 4 for "Thsi" + 1 + 2 for "is" + 1 = 16.
  EXPECT_EQ(issues[1]["offset"], 16);
  EXPECT_EQ(issues[1]["text"], "wrng");

  json quoted = issues_of("'Thsi,' he said.", "en_GB");  // the opening quote is not part of the word
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0]["offset"], 1);
  EXPECT_EQ(quoted[0]["text"], "Thsi");

  json teh = issues_of("teh", "en_GB")[0];
  ASSERT_EQ(teh["replacements"].size(), 5u);  // Hunspell offers more; five are kept
  EXPECT_EQ(teh["replacements"][0], "the");
}

// en-GB and bare en are refused like fr_FR, and text that fails the UTF-8 check gets the same
// error; each is answered before the call returns.
TEST(SpellCheckBridge, UnavailableLanguageOrInvalidTextIsAnsweredBeforeReturning) {
  const std::string unavailable = R"({"error":"That proofreader language is unavailable on this Mac."})";
  for (auto [text, language] : {std::pair{"Fine.", "fr_FR"}, {"Fine.", "en-GB"}, {"Fine.", "en"}, {"\xC3(", "en_GB"}}) {
    Asked asked = ask(text, language);
    EXPECT_TRUE(asked.before_return) << language;
    EXPECT_EQ(asked.json, unavailable) << language;
  }
}

TEST(SpellCheckBridge, GrammarRules) {
  struct Case {
    const char* text;
    int offset;
    const char* flagged;
    std::string_view message;
    const char* replacement;
  };
  // Offsets are UTF-16 units here as well: in the curly-quote case "Done. " is 6 units and the
  // opening quote 1, so A is at 7. A space before punctuation flags the space itself.
  for (const Case& c : {Case{"She saw the the whale.", 8, "the the", kRepeatedWordMessage, "the"},
                        Case{"It was a old ship.", 7, "a", kArticleMessage, "an"},
                        Case{"A apple fell.", 0, "A", kArticleMessage, "An"},
                        Case{"He fed a elephant.", 7, "a", kArticleMessage, "an"},
                        Case{"Done. “A apple,” she said.", 7, "A", kArticleMessage, "An"},
                        Case{"It was fixed , then broke.", 12, " ", kSpaceBeforePunctuationMessage, ""},
                        Case{"Wait , then go.", 4, " ", kSpaceBeforePunctuationMessage, ""},
                        Case{"red,blue sea", 3, ",", kSpaceAfterCommaMessage, ", "},
                        Case{"“It’s a mess ,” he admitted.", 12, " ", kSpaceBeforePunctuationMessage, ""},
                        Case{"He said,“We can talk later.”", 7, ",", kSpaceAfterCommaMessage, ", "},
                        Case{"He said,‘We can talk.’", 7, ",", kSpaceAfterCommaMessage, ", "}}) {
    json issues = issues_of(c.text, "en_GB");
    ASSERT_EQ(issues.size(), 1u) << c.text;
    EXPECT_EQ(issues[0]["kind"], "grammar") << c.text;
    EXPECT_EQ(issues[0]["offset"], c.offset) << c.text;
    EXPECT_EQ(issues[0]["text"], c.flagged) << c.text;
    EXPECT_EQ(issues[0]["message"], c.message) << c.text;
    // Each rule offers one replacement: the article with n added, keeping its capital; one copy of
    // the repeated word; the comma followed by a space; or an empty string that deletes the stray
    // space.
    EXPECT_EQ(issues[0]["replacements"], json::array({c.replacement})) << c.text;
  }
}

TEST(SpellCheckBridge, GrammarRulesLeaveGoodEnglishAlone) {
  // Each text tempts a rule: a repeated word that is good grammar, "a" or "A" before a letter name
  // or a vowel that sounds like a consonant, a comma inside a number, and punctuation spacing
  // around quotes and emoticons.
  for (const char* text : {"He had had enough.", "She knew that that was true.", "It was a one-off.",
                           "A unit and a European walked in.", "It cost 1,000 pounds.", "Yes, and no: maybe; fine.",
                           "She got an A in maths.", "Plan A is fine.", "Plan A or plan B?", "Take vitamin A every day.",
                           "Ha ha, very funny.", "What it is is a mess.", "See you then :)", "My my, what big teeth.",
                           "Is option a is right?", "Tick box a if so.", "They had a Ouija board.",
                           "“Yes,” she said, “now.”", "He said, “Go.”", "“Well ,he said"}) {
    EXPECT_EQ(issues_of(text, "en_GB"), json::array()) << text;
  }
}

// Words the dictionary knows whole, with their stop, less an ending, or that are no words at all.
TEST(SpellCheckBridge, WordsCutRightAreNotFlagged) {
  struct Case {
    const char* text;
    const char* language;
  };
  // Hyphenated compounds, abbreviations with their stop, email addresses and links, numbers with
  // units, and elided or possessive forms must all be cut into pieces the dictionary accepts, or
  // skipped as no words at all.
  for (const Case& c : {Case{"Her sci-fi, hi-fi and wi-fi, pell-mell; okey-dokey, what a hoo-ha.", "en_GB"},
                        Case{"Maps, etc. See cf. and viz. here: Harbour Inc. and Capt. Reed, Ph.D.", "en_GB"},
                        Case{"Write to priya.sharma@bbc.co.uk or see https://www.bbc.co.uk/news, or www.bbc.com.", "en_GB"},
                        Case{"Write to priya.sharma@bbc.co.uk or see https://www.bbc.co.uk/news.", "en_US"},
                        Case{"The 1990s, the ’90s, 5km at 7.30am and 60mph on 5G.", "en_GB"},
                        Case{"’Tis true. ’Twas so. ‘’Tis,’ she said; now’s the time, more’s the pity, the savage’s oar.", "en_GB"},
                        Case{"Yes, there’ll be another’s turn, and the fishermen’s boats.", "en_US"}}) {
    EXPECT_EQ(issues_of(c.text, c.language), json::array()) << c.text;
  }
}

// The cutting that spares good compounds still checks each piece. A misspelt part of a hyphenated
// word is flagged alone, a possessive is flagged whole with its apostrophe and ending, and a
// leading elision mark is left off.
TEST(SpellCheckBridge, MisspeltPiecesOfWordsAreStillFlagged) {
  struct Case {
    const char* text;
    std::vector<std::string> flagged;
  };
  for (const Case& c : {Case{"The sea-captian came.", {"captian"}}, Case{"The whael’s spout.", {"whael’s"}},
                        Case{"It was wrng. So wrng.", {"wrng", "wrng"}}, Case{"’Thsi was it.", {"Thsi"}},
                        Case{"A teh-thsi thing.", {"teh", "thsi"}}}) {
    std::vector<std::string> flagged;
    for (const json& issue : issues_of(c.text, "en_GB")) flagged.push_back(issue["text"]);
    EXPECT_EQ(flagged, c.flagged) << c.text;
  }
}

// Both checks start before the loop runs, and the same word gets opposite verdicts, so answers
// sent to the wrong context would show. The shared counter keeps the loop running until both have
// answered.
TEST(SpellCheckBridge, ChecksInFlightTogetherKeepTheirAnswersApart) {
  TestMainLoop loop;
  std::atomic<int> outstanding = 2;
  BridgeAnswer british{{}, 0, &loop, &outstanding};
  BridgeAnswer american{{}, 0, &loop, &outstanding};
  marlowen_proofread("colour", "en_GB", record, &british);
  marlowen_proofread("colour", "en_US", record, &american);
  ASSERT_TRUE(loop.run());
  EXPECT_EQ(json::parse(british.json.value())["issues"].size(), 0u);
  EXPECT_EQ(json::parse(american.json.value())["issues"][0]["text"], "colour");
  EXPECT_EQ(british.calls + american.calls, 2);
}

// 120 copies of one misspelling give 120 findings, which the reply cuts to 100 and marks with
// limited set to 1.
TEST(SpellCheckBridge, StopsAtOneHundredIssues) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "wrng ";
  json reply = json::parse(ask(text, "en_GB").json);
  EXPECT_EQ(reply["issues"].size(), 100u);
  EXPECT_EQ(reply["limited"], 1);
}

}  // namespace
}  // namespace tessaline::proofreading
