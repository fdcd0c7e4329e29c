// The page's interface fonts on this desktop. The stylesheet names other desktops' interface
// fonts first (-apple-system, BlinkMacSystemFont, "Segoe UI") and then sans-serif. Where those
// fonts are not installed, the web view looks each one up in vain for every size and weight it
// lays out, each time through the whole fallback list of the desktop's font configuration: a
// tenth of the page's work before its first frame. The page's processes therefore get a font
// configuration of their own, the desktop's with each missing name made an alias of the family
// the stack draws with here, so the first name is found at once and draws what it drew before.
#pragma once

#include <gio/gio.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tessaline::shell {

// The stylesheet's interface font stack (web/styles/app.css, :root) before its generic family.
inline constexpr std::array<std::string_view, 3> kInterfaceFamilies = {"-apple-system", "BlinkMacSystemFont",
                                                                       "Segoe UI"};

// A fontconfig configuration that includes `included` (a file name as <include> takes it) and
// makes each family of `missing` a strong alias of `drawn`.
std::string aliasing_font_config(std::string_view included, const std::vector<std::string>& missing,
                                 std::string_view drawn);

// Where this run keeps the page's font configuration: in the desktop session's runtime folder,
// under a name of this process's own, so that instances started together keep theirs apart.
std::string page_fonts_file(std::string_view identifier);

class PageFonts {
 public:
  // Names `file` in the environment as fontconfig's configuration, for this process and the web
  // view's, holding the desktop's own configuration at first; a thread then adds the aliases.
  // Call it before any other thread starts, since it sets the environment. Null when `file`
  // cannot be written: the desktop's configuration is then left as it is.
  static std::unique_ptr<PageFonts> configure(std::string file);

  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;
  ~PageFonts();

  // Returns once the file is complete; call it before the web view's processes start.
  void wait();

  // The environment handed to a program the application starts, such as the one that opens a
  // link: the writer's own, as it was before the page's configuration was named in it.
  void restore_writer_environment(GAppLaunchContext* launch) const;

  // Removes the file as the process ends; the web view's processes need it until then.
  void remove_file();

 private:
  PageFonts() = default;
  std::string file_;
  std::optional<std::string> writer_value_;
  std::thread worker_;
};

}  // namespace tessaline::shell
