#include "lib/on_run_event.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaline {
namespace {

class EmitRecorder : public shell::AppHandle {
 public:
  const shell::StateRegistry& states() const override { return states_; }
  std::string_view identifier() const override { return "com.ardenholt.marlowen"; }
  bool request_exit(int) override { return true; }
  void pre_exit_cleanup() override {}
  Status emit(std::string_view event, std::string_view payload) override {
    emitted.push_back(std::string(event) + " " + std::string(payload));
    return fail("no window is open");  // a failed emit must change nothing
  }
  std::vector<std::string> emitted;

 private:
  shell::StateRegistry states_;
};

TEST(OnRunEvent, PreventsOnlyTheExitOfTheLastWindowAndAsksThePageToQuit) {
  using Kind = shell::RunEvent::Kind;
  struct Case {
    Kind kind;
    std::optional<int> code;
    bool prevented;
    std::vector<std::string> emitted;
  };
  const Case cases[] = {
      {Kind::ExitRequested, std::nullopt, true, {"request-quit null"}},
      {Kind::ExitRequested, 0, false, {}},
      {Kind::ExitRequested, 3, false, {}},
      {Kind::Exit, 0, false, {}},
      {Kind::Other, std::nullopt, false, {}},
  };
  for (const Case& c : cases) {
    EmitRecorder app;
    bool prevented = false;
    on_run_event(app, shell::RunEvent{c.kind, c.code, [&prevented] { prevented = true; }});
    EXPECT_EQ(prevented, c.prevented);
    EXPECT_EQ(app.emitted, c.emitted);
  }
}

}  // namespace
}  // namespace tessaline
