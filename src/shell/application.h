// The desktop shell: one process, one window with the embedded page, a command bridge.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/app_config.h"
#include "lib/outcome.h"
#include "shell/command_request.h"
#include "shell/page_fonts.h"
#include "shell/run_event.h"
#include "shell/state_registry.h"

namespace tessaline::shell {

class Application;
using RunEventCallback = std::function<void(AppHandle&, const RunEvent&)>;

class Builder {
 public:
  // A builder with a fresh per-run invoke key.
  Builder();

  template <class T>
  Builder& manage(std::shared_ptr<T> state) {
    states_.manage(std::move(state));
    return *this;
  }
  Builder& link_opener();
  // The page's font configuration, completed before the web view's processes start.
  Builder& page_fonts(std::unique_ptr<PageFonts> fonts);
  Builder& invoke_handler(CommandHandler handler);

  // Creates the event loop on this (the main) thread; fails with the shell's description.
  Outcome<std::unique_ptr<Application>> build(config::AppConfig config);

  const std::string& invoke_key() const { return invoke_key_; }

 private:
  std::string invoke_key_;
  StateRegistry states_;
  CommandHandler handler_;
  bool link_opener_ = false;
  std::unique_ptr<PageFonts> page_fonts_;
};

struct Shell;

class Application final : public AppHandle {
 public:
  explicit Application(std::unique_ptr<Shell> shell);
  ~Application() override;

  // Creates the configured window and serves it until the process ends.
  [[noreturn]] void run(RunEventCallback on_run_event);

  const StateRegistry& states() const override;
  std::string_view identifier() const override;
  bool request_exit(int code) override;
  void pre_exit_cleanup() override;
  Status emit(std::string_view event, std::string_view payload_json) override;

 private:
  std::unique_ptr<Shell> shell_;
};

}  // namespace tessaline::shell
