#include "proofreading/offered_suggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proofreading/suggestion_cache.h"

namespace tessaline::proofreading {
namespace {

using Words = std::vector<std::string>;

TEST(OfferedSuggestions, WritersApostropheAndNoDetachedLetters) {
  struct Case {
    const char* word;
    Words suggestions;
    Words offered;
  };
  for (const Case& c : std::vector<Case>{
           {"harpooneer’s", {"harpooner's", "harpooneers"}, {"harpooner’s", "harpooneers"}},
           {"harpooneer's", {"harpooner's"}, {"harpooner's"}},
           {"Ramadans", {"Ramadan s", "Ramadan's", "Ramadan", "Ramadan é"}, {"Ramadan's", "Ramadan"}},
           {"alot", {"a lot", "allot"}, {"a lot", "allot"}},
           {"Ihave", {"I have", "Iha ve"}, {"I have", "Iha ve"}},
       }) {
    EXPECT_EQ(offered_suggestions(c.word, c.suggestions), c.offered) << c.word;
  }
}

TEST(SuggestionCache, KeepsEachLanguageApartAndForgetsTheOldestWordFirst) {
  SuggestionCache cache(2);
  cache.store("en_GB", "colr", {"colour"});
  cache.store("en_US", "colr", {"color"});
  EXPECT_EQ(cache.find("en_GB", "colr"), Words{"colour"});
  EXPECT_EQ(cache.find("en_US", "colr"), Words{"color"});
  EXPECT_EQ(cache.find("en_GB", "col"), std::nullopt);
  cache.store("en_GB", "wrng", {"wrong"});
  EXPECT_EQ(cache.find("en_GB", "colr"), std::nullopt);
  EXPECT_EQ(cache.find("en_US", "colr"), Words{"color"});
  EXPECT_EQ(cache.find("en_GB", "wrng"), Words{"wrong"});
}

}  // namespace
}  // namespace tessaline::proofreading
