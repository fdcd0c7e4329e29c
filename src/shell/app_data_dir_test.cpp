/*
 * Checks that an absolute XDG_DATA_HOME is used as given, while an unset, relative or empty one
 * falls back to HOME's .local/share.
 */
#include "shell/app_data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace tessaline::shell {
namespace {

TEST(AppDataDir, FollowsTheDesktopsDataHome) {
  struct Case {
    const char* data_home;  // null: unset
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/writer", "/data/com.ardenholt.marlowen"},
      {nullptr, "/home/writer", "/home/writer/.local/share/com.ardenholt.marlowen"},
      {"relative/data", "/home/writer", "/home/writer/.local/share/com.ardenholt.marlowen"},
      {"", "/home/writer", "/home/writer/.local/share/com.ardenholt.marlowen"},
  };
  for (const Case& c : cases) {
    // Every case sets or clears both variables, so no case depends on what the one before it left
    // behind.
    c.data_home ? ::setenv("XDG_DATA_HOME", c.data_home, 1) : ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    auto folder = app_data_dir("com.ardenholt.marlowen");
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(folder.value(), c.expected);
  }
}

}  // namespace
}  // namespace tessaline::shell
