/*
 * Builds the page's own fontconfig file and names it in FONTCONFIG_FILE. configure first writes a
 * placeholder that only includes the writer's configuration or the default one, and sets the
 * variable. A worker thread then loads that configuration, collects the interface families missing
 * before the first installed one, and rewrites the file with aliases. wait joins the worker; the
 * destructor and remove_file both call it first, so the file is not dropped while the worker may
 * still write it.
 */
#include "shell/page_fonts.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tessaline::shell {
namespace {

const FcChar8* fc_text(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// g_markup_escape_text is given the length, so the view need not end in a NUL; &, < and quotes
// come back as entities that fit the XML.
std::string escaped(std::string_view text) {
  char* markup = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
  std::string result(markup);
  g_free(markup);
  return result;
}

// g_file_set_contents replaces the file as a whole, so a process reading it meanwhile sees either
// the placeholder or the complete file, never half of one.
bool write_file(const std::string& file, const std::string& text) {
  return g_file_set_contents(file.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr);
}

// FcFontList applies no substitution, so only a font that really carries this family counts, not
// an alias of it.
bool installed(FcConfig* config, const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, fc_text(family));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(config, pattern, objects);
  bool found = fonts != nullptr && fonts->nfont > 0;
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// Resolves sans-serif as a lookup would: the configuration's substitutions, then the defaults,
// then the best match. It gives the matched font's first family, or empty when nothing matches.
std::string sans_serif_family(FcConfig* config) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* name = nullptr;
  std::string family;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    family = reinterpret_cast<const char*>(name);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

// The configuration with its aliases, or nothing when the desktop's own serves as well: each name
// before the first installed one is drawn as that one, or as sans-serif when none is installed.
std::string completed_config(const std::string& included) {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return {};
  std::vector<std::string> missing;
  std::string drawn;
  // When the load fails nothing is collected, so the placeholder stays.
  if (FcConfigParseAndLoad(config, fc_text(included), FcTrue) && FcConfigBuildFonts(config)) {
    // Example: with none of the three installed, missing holds all three and drawn is the
    // sans-serif match; with only BlinkMacSystemFont installed, missing holds -apple-system and
    // drawn is BlinkMacSystemFont.
    for (std::string_view family : kInterfaceFamilies) {
      if (installed(config, std::string(family))) {
        drawn = family;
        break;
      }
      missing.emplace_back(family);
    }
    if (drawn.empty()) drawn = sans_serif_family(config);
  }
  FcConfigDestroy(config);
  // Nothing missing means the first name is already found; an empty drawn leaves nothing to alias
  // to.
  if (missing.empty() || drawn.empty()) return {};
  return aliasing_font_config(included, missing, drawn);
}

}  // namespace

std::string aliasing_font_config(std::string_view included, const std::vector<std::string>& missing,
                                 std::string_view drawn) {
  // With an empty missing list the text is only the include, which is the placeholder configure
  // writes.
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
  text += "  <include>" + escaped(included) + "</include>\n";
  for (const std::string& family : missing) {
    text += "  <alias binding=\"strong\"><family>" + escaped(family) + "</family><prefer><family>" + escaped(drawn) +
            "</family></prefer></alias>\n";
  }
  return text + "</fontconfig>\n";
}

// Creates the runtime folder if needed, private to the user. The name joins the identifier and the
// process id: "app" and pid 4242 give app-page-fonts-4242.conf.
std::string page_fonts_file(std::string_view identifier) {
  const char* folder = g_get_user_runtime_dir();
  g_mkdir_with_parents(folder, 0700);
  std::string name = std::string(identifier) + "-page-fonts-" + std::to_string(getpid()) + ".conf";
  char* file = g_build_filename(folder, name.c_str(), nullptr);
  std::string result(file);
  g_free(file);
  return result;
}

std::unique_ptr<PageFonts> PageFonts::configure(std::string file) {
  // A configuration the writer chose stays the one included; a relative name is looked up where
  // fontconfig keeps its own.
  const char* chosen = std::getenv("FONTCONFIG_FILE");
  // Kept even when set to an empty text, so restore can tell setting it back from unsetting it.
  std::optional<std::string> writer_value;
  if (chosen != nullptr) writer_value = chosen;
  // An empty value, or one naming `file` itself, falls back to the default name, so the file never
  // includes itself.
  std::string included = chosen != nullptr && *chosen != '\0' && file != chosen ? chosen : "fonts.conf";
  // setenv runs only after the write succeeds, so a null result leaves the variable as it was.
  if (!write_file(file, aliasing_font_config(included, {}, "")) || setenv("FONTCONFIG_FILE", file.c_str(), 1) != 0) {
    return nullptr;
  }
  std::unique_ptr<PageFonts> fonts(new PageFonts);
  fonts->file_ = file;
  fonts->writer_value_ = std::move(writer_value);
  try {
    // file_ was copied from `file` just before, so moving it into the thread leaves the member
    // intact.
    fonts->worker_ = std::thread([file = std::move(file), included = std::move(included)] {
      std::string text = completed_config(included);
      if (!text.empty()) write_file(file, text);
    });
  } catch (const std::system_error&) {
    // Without the thread the desktop's own configuration stays in the file.
  }
  return fonts;
}

// A std::thread destroyed while still joinable terminates the process; joining here prevents that.
PageFonts::~PageFonts() { wait(); }

void PageFonts::wait() {
  if (worker_.joinable()) worker_.join();
}

void PageFonts::restore_writer_environment(GAppLaunchContext* launch) const {
  if (writer_value_) return g_app_launch_context_setenv(launch, "FONTCONFIG_FILE", writer_value_->c_str());
  g_app_launch_context_unsetenv(launch, "FONTCONFIG_FILE");
}

// Waiting first keeps the worker from writing the file again after its removal; the cleared name
// makes a second call do nothing.
void PageFonts::remove_file() {
  wait();
  if (!file_.empty()) g_remove(file_.c_str());
  file_.clear();
}

}  // namespace tessaline::shell
