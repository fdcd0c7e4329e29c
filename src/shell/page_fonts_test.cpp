/*
 * Tests PageFonts against fontconfig itself. The fixture gives each test a temporary folder and
 * puts FONTCONFIG_FILE back as it found it. One test loads the desktop's configuration and the
 * page's, and checks that each interface family before the first installed one resolves to the
 * family the stack drew with before. Others check the environment handed to started programs, the
 * file's removal, markup escaping, and that kInterfaceFamilies is the stylesheet's stack.
 */
#include "shell/page_fonts.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace tessaline::shell {
namespace {

const FcChar8* fc_text(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// Expectations rather than assertions, so a failed load is reported and the test goes on with what
// was built.
FcConfig* loaded_config(const std::string& file) {
  FcConfig* config = FcConfigCreate();
  EXPECT_TRUE(FcConfigParseAndLoad(config, fc_text(file), FcTrue));
  EXPECT_TRUE(FcConfigBuildFonts(config));
  return config;
}

// The family fontconfig holds to first for `family`, as the web view looks it up: the first
// one bound strongly after substitution, which a matched font has to carry.
std::string first_strong_family(FcConfig* config, const std::string& family) {
  // Only substitution runs, with no defaults and no match, so the result shows what the aliases
  // put first whatever fonts are installed.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, fc_text(family));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcValue value;
  FcValueBinding binding;
  std::string first;
  // Weak values added by the configuration's own aliases are skipped; a strong <prefer> places its
  // family ahead of the name looked up.
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (binding != FcValueBindingStrong || value.type != FcTypeString) continue;
    first = reinterpret_cast<const char*>(value.u.s);
    break;
  }
  FcPatternDestroy(pattern);
  return first;
}

// The same lookup sans_serif_family makes in page_fonts.cpp, for any family: the best match's
// first family.
std::string matched_family(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, fc_text(family));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* name = nullptr;
  std::string matched;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    matched = reinterpret_cast<const char*>(name);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return matched;
}

// A folder for the page's configuration, and the environment's FONTCONFIG_FILE as it was before.
class PageFontsFile : public ::testing::Test {
 protected:
  // The original value is kept only when set, so TearDown can either restore it or unset the
  // variable.
  void SetUp() override {
    folder_ = g_dir_make_tmp("page-fonts-XXXXXX", nullptr);
    ASSERT_NE(folder_, nullptr);
    file = std::string(folder_) + "/page-fonts.conf";
    if (const char* before = std::getenv("FONTCONFIG_FILE")) kept = before;
  }
  // The file goes before the folder, because g_rmdir removes only an empty folder.
  void TearDown() override {
    kept ? setenv("FONTCONFIG_FILE", kept->c_str(), 1) : unsetenv("FONTCONFIG_FILE");
    std::remove(file.c_str());
    g_rmdir(folder_);
    g_free(folder_);
  }

  std::string file;
  std::optional<std::string> kept;

 private:
  char* folder_ = nullptr;
};

TEST_F(PageFontsFile, EachInterfaceFamilyIsFoundAsTheFamilyTheStackDrawsWith) {
  auto fonts = PageFonts::configure(file);
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(file, std::getenv("FONTCONFIG_FILE"));
  fonts->wait();

  // What the stack drew with before: the desktop's own configuration decides.
  FcConfig* desktop = loaded_config(kept.value_or("fonts.conf"));
  // The sans-serif match is what the page's aliases use when none of the families is installed.
  std::string drawn = matched_family(desktop, "sans-serif");
  FcConfig* page = loaded_config(file);
  for (std::string_view name : kInterfaceFamilies) {
    std::string family(name);
    // A family whose first strong name is also its matched family counts as installed. The loop
    // stops there, because names after it are never aliased.
    if (first_strong_family(desktop, family) == matched_family(desktop, family)) {
      drawn = family;  // installed: it and the names after it stay as they are
      break;
    }
    // Both must give the drawn family: the first lookup finds it directly, and the match draws
    // what the stack drew before.
    EXPECT_EQ(first_strong_family(page, family), drawn) << family;
    EXPECT_EQ(matched_family(page, family), drawn) << family;
  }
  FcConfigDestroy(page);
  FcConfigDestroy(desktop);
}

// The value FONTCONFIG_FILE has in `launch`'s environment, or nothing when it is not set there.
std::optional<std::string> launched_value(GAppLaunchContext* launch) {
  // The environment comes back as a newly allocated copy, freed once the value is copied out.
  char** environment = g_app_launch_context_get_environment(launch);
  const char* value = g_environ_getenv(environment, "FONTCONFIG_FILE");
  std::optional<std::string> result;
  if (value != nullptr) result = value;
  g_strfreev(environment);
  return result;
}

TEST_F(PageFontsFile, ProgramsStartedGetTheWritersOwnConfigurationAndTheFileGoesAtTheEnd) {
  // Runs once with the variable unset and once with a path, so restore must both unset and set.
  // The file is removed after each run, so the second configure writes it anew.
  for (std::optional<std::string> writer : {std::optional<std::string>{}, std::optional<std::string>{"/home/w/fonts.conf"}}) {
    writer ? setenv("FONTCONFIG_FILE", writer->c_str(), 1) : unsetenv("FONTCONFIG_FILE");
    auto fonts = PageFonts::configure(file);
    ASSERT_NE(fonts, nullptr);
    GAppLaunchContext* launch = g_app_launch_context_new();
    fonts->restore_writer_environment(launch);
    EXPECT_EQ(launched_value(launch), writer);
    g_object_unref(launch);
    // configure returns with the placeholder already written, before any wait.
    EXPECT_TRUE(g_file_test(file.c_str(), G_FILE_TEST_EXISTS));
    fonts->remove_file();
    EXPECT_FALSE(g_file_test(file.c_str(), G_FILE_TEST_EXISTS));
  }
}

// Each of &, < and " is escaped where it falls: in the include and in both family names.
TEST(PageFonts, NamesAreWrittenAsMarkup) {
  std::string text = aliasing_font_config("a&b.conf", {"Q<R"}, "S \"T\"");
  EXPECT_NE(text.find("<include>a&amp;b.conf</include>"), std::string::npos);
  EXPECT_NE(text.find("<family>Q&lt;R</family><prefer><family>S &quot;T&quot;</family></prefer>"), std::string::npos);
}

// Rebuilds the declaration from the list, quoting names that contain a space: -apple-system,
// BlinkMacSystemFont, "Segoe UI", sans-serif. It then looks for that exact text in the stylesheet.
TEST(PageFonts, TheFamiliesAreTheStylesheetsInterfaceStack) {
  std::ifstream stylesheet(TESSALINE_STYLESHEET);
  std::stringstream text;
  text << stylesheet.rdbuf();
  std::string stack = "font-family: ";
  for (std::string_view name : kInterfaceFamilies) {
    stack += name.find(' ') == std::string_view::npos ? std::string(name) : "\"" + std::string(name) + "\"";
    stack += ", ";
  }
  stack += "sans-serif;";
  EXPECT_NE(text.str().find(stack), std::string::npos) << stack;
}

}  // namespace
}  // namespace tessaline::shell
