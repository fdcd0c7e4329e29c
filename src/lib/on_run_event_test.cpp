/*
 * Checks that on_run_event holds back only an exit request without a code while a menu is left,
 * and answers it with "request-quit null". Every other combination of event kind, exit code and
 * menu must neither prevent the exit nor emit anything.
 */
#include "lib/on_run_event.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaline {
namespace {

// This handle records each emit and then fails it, as if no window were open. It reports whether
// the menu outlives windows from the case.
class EmitRecorder : public shell::AppHandle {
 public:
  explicit EmitRecorder(bool menu_outlives) : menu_outlives_(menu_outlives) {}
  const shell::StateRegistry& states() const override { return states_; }
  std::string_view identifier() const override { return "com.ardenholt.marlowen"; }
  bool request_exit(int) override { return true; }
  void pre_exit_cleanup() override {}
  Status emit(std::string_view event, std::string_view payload) override {
    emitted.push_back(std::string(event) + " " + std::string(payload));
    return fail("no window is open");  // a failed emit must change nothing
  }
  bool menu_outlives_windows() const override { return menu_outlives_; }
  std::vector<std::string> emitted;

 private:
  bool menu_outlives_;
  shell::StateRegistry states_;
};

TEST(OnRunEvent, PreventsOnlyTheExitOfTheLastWindowWhileAMenuIsLeftToQuitWith) {
  using Kind = shell::RunEvent::Kind;
  struct Case {
    Kind kind;
    std::optional<int> code;
    bool menu_outlives;
    bool prevented;
    std::vector<std::string> emitted;
  };
  const Case cases[] = {
      {Kind::ExitRequested, std::nullopt, true, true, {"request-quit null"}},
      {Kind::ExitRequested, std::nullopt, false, false, {}},
      {Kind::ExitRequested, 0, true, false, {}},
      {Kind::ExitRequested, 3, true, false, {}},
      {Kind::ExitRequested, 0, false, false, {}},
      {Kind::Exit, 0, true, false, {}},
      {Kind::Other, std::nullopt, true, false, {}},
  };
  for (const Case& c : cases) {
    EmitRecorder app(c.menu_outlives);
    bool prevented = false;
    // The prevent-exit callback sets `prevented`, so the test sees whether on_run_event called it.
    on_run_event(app, shell::RunEvent{c.kind, c.code, [&prevented] { prevented = true; }});
    EXPECT_EQ(prevented, c.prevented);
    EXPECT_EQ(app.emitted, c.emitted);
  }
}

}  // namespace
}  // namespace tessaline
