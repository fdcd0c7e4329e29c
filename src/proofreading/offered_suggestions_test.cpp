/*
 * Checks `offered_suggestions` against a small fixed list of known words, including the apostrophe
 * rewriting, detached letters and each kind of nonsense split. Also checks that `SuggestionCache`
 * keeps entries for different languages apart and evicts the oldest entry once it is past its
 * capacity.
 */
#include "proofreading/offered_suggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "proofreading/suggestion_cache.h"

namespace tessaline::proofreading {
namespace {

using Words = std::vector<std::string>;

// The words a dictionary knows, for the split test; American English knows "ed", "Oka" and "Whats".
bool knows(std::string_view word) {
  // "ed", "Oka" and "Whats" are known, so the splits "occur ed", "Oka for" and "Whats App" must be
  // rejected by the ending and capital rules, not by the unknown-piece rule.
  for (std::string_view known : {"a", "lot", "I", "have", "occur", "ed", "for", "Oka", "Whats", "App", "app", "Whit",
                                 "by", "in", "fact", "each", "other"}) {
    if (word == known) return true;
  }
  return false;
}

TEST(OfferedSuggestions, WritersApostropheAndNoDetachedLettersOrNonsenseSplits) {
  struct Case {
    const char* word;
    Words suggestions;
    Words offered;
  };
  // "inf act" falls because "inf" is unknown, while "in-fact" stays: "infact" has no capital and
  // "fact" is not an ending. "Ramadan é" falls as a lone two-byte letter. "Iha ve" falls on its
  // unknown pieces.
  for (const Case& c : std::vector<Case>{
           {"harpooneer’s", {"harpooner's", "harpooneers"}, {"harpooner’s", "harpooneers"}},
           {"harpooneer's", {"harpooner's"}, {"harpooner's"}},
           {"Ramadans", {"Ramadan s", "Ramadan's", "Ramadan", "Ramadan é"}, {"Ramadan's", "Ramadan"}},
           {"alot", {"a lot", "allot"}, {"a lot", "allot"}},
           {"Ihave", {"I have", "Iha ve"}, {"I have"}},
           {"occured", {"occurred", "occur ed", "occur-ed", "occur"}, {"occurred", "occur"}},
           {"Okafor", {"Oka for", "Oka-for", "Afore"}, {"Afore"}},
           {"WhatsApp", {"Whats App", "Whats-app", "Whatsit"}, {"Whatsit"}},
           {"Whitby", {"Whit by", "Whit-by", "Whitey"}, {"Whitey"}},
           {"infact", {"infarct", "in fact", "in-fact", "inf act"}, {"infarct", "in fact", "in-fact"}},
           {"eachother", {"each other", "each-other"}, {"each other", "each-other"}},
       }) {
    EXPECT_EQ(offered_suggestions(c.word, c.suggestions, knows), c.offered) << c.word;
  }
}

TEST(SuggestionCache, KeepsEachLanguageApartAndForgetsTheOldestWordFirst) {
  // The capacity is two entries, counted across both languages together.
  SuggestionCache cache(2);
  cache.store("en_GB", "colr", {"colour"});
  cache.store("en_US", "colr", {"color"});
  EXPECT_EQ(cache.find("en_GB", "colr"), Words{"colour"});
  EXPECT_EQ(cache.find("en_US", "colr"), Words{"color"});
  // A word with no entry gives nullopt, even though it shares a prefix with a stored word.
  EXPECT_EQ(cache.find("en_GB", "col"), std::nullopt);
  cache.store("en_GB", "wrng", {"wrong"});
  // The third store evicts the en_GB "colr" entry, while the en_US entry for the same word
  // survives.
  EXPECT_EQ(cache.find("en_GB", "colr"), std::nullopt);
  EXPECT_EQ(cache.find("en_US", "colr"), Words{"color"});
  EXPECT_EQ(cache.find("en_GB", "wrng"), Words{"wrong"});
}

}  // namespace
}  // namespace tessaline::proofreading
