/*
 * Checks that each Builder draws a key of its own, 64 lower-case hex digits long, and that a key
 * matches only itself: not an empty text, one digit fewer, one digit more or a changed last digit.
 */
#include "shell/invoke_key.h"

#include <gtest/gtest.h>

#include "shell/application.h"

namespace tessaline::shell {
namespace {

TEST(InvokeKey, EachBuilderDrawsItsOwnKey) {
  Builder first, second;
  EXPECT_NE(first.invoke_key(), second.invoke_key());
  EXPECT_EQ(first.invoke_key().size(), 64u);
  EXPECT_EQ(first.invoke_key().find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(InvokeKey, MatchesOnlyTheWholeKey) {
  std::string key = make_invoke_key();
  EXPECT_TRUE(invoke_key_matches(key, key));
  std::string changed = key;
  // Swapping the last digit between '0' and '1' keeps the length, so this case differs from the
  // key in one place only.
  changed.back() = changed.back() == '0' ? '1' : '0';
  for (const std::string& other : {std::string(), key.substr(1), key + "0", changed}) {
    EXPECT_FALSE(invoke_key_matches(key, other)) << other;
  }
}

}  // namespace
}  // namespace tessaline::shell
