/*
 * Builder gathers options, and build initialises GTK and moves those options into a Shell owned by
 * the Application. run queues window creation, then runs the main loop until an exit request goes
 * through. It then reports Exit, cleans up and ends the process. Exit requests pass through the
 * run-event callback, which may prevent them and keep the loop running.
 */
#include "shell/application.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "shell/invoke_key.h"
#include "shell/shell_state.h"

namespace tessaline::shell {

Builder::Builder() : invoke_key_(make_invoke_key()) {}

Builder& Builder::link_opener() {
  link_opener_ = true;
  return *this;
}

Builder& Builder::page_fonts(std::unique_ptr<PageFonts> fonts) {
  page_fonts_ = std::move(fonts);
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Outcome<std::unique_ptr<Application>> Builder::build(config::AppConfig config) {
  // Checked before GTK starts, so a configuration with no window fails even without a display.
  if (config.windows.empty()) return fail("the configuration declares no window");
  if (!gtk_init_check(nullptr, nullptr)) return fail("failed to initialise GTK: no display could be opened");
  auto shell = std::make_unique<Shell>();
  shell->config = std::move(config);
  shell->page = std::make_unique<UnpackedPage>(*shell->config.assets);
  shell->invoke_key = invoke_key_;
  shell->states = states_;
  shell->handler = handler_;
  shell->link_opener = link_opener_;
  shell->page_fonts = std::move(page_fonts_);
  shell->loop = g_main_loop_new(nullptr, FALSE);
  auto app = std::make_unique<Application>(std::move(shell));
  return app;
}

// The back-pointer lets the Shell hand the Application to the run-event callback.
Application::Application(std::unique_ptr<Shell> shell) : shell_(std::move(shell)) { shell_->app = this; }

Application::~Application() = default;

void Application::run(RunEventCallback on_run_event) {
  shell_->on_run_event = std::move(on_run_event);
  // The window is created once the loop runs, as the first thing it does.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer data) -> gboolean {
        // High priority puts window creation ahead of default-priority sources ready on the loop's
        // first pass; returning remove makes it run once.
        create_main_window(*static_cast<Shell*>(data));
        return G_SOURCE_REMOVE;
      },
      shell_.get(), nullptr);
  // request_exit checks this flag, so a request made before the loop starts or after it stops is
  // refused.
  shell_->loop_running = true;
  g_main_loop_run(shell_->loop);
  shell_->loop_running = false;
  // Exit is reported with the chosen code before cleanup. std::exit then ends the process, so run
  // never returns.
  shell_->on_run_event(*this, RunEvent{RunEvent::Kind::Exit, shell_->exit_code, {}});
  pre_exit_cleanup();
  std::exit(shell_->exit_code);
}

const StateRegistry& Application::states() const { return shell_->states; }

std::string_view Application::identifier() const { return shell_->config.identifier; }

bool Application::request_exit(int code) {
  if (!shell_->loop_running) return false;
  shell_->raise_exit_request(code);
  return true;
}

void Application::pre_exit_cleanup() {
  shell_->destroy_window();
  if (shell_->page_fonts) shell_->page_fonts->remove_file();
}

Status Application::emit(std::string_view event, std::string_view payload_json) {
  return shell_->deliver_event(event, payload_json);
}

void Shell::raise_exit_request(std::optional<int> code) {
  bool prevented = false;
  // The prevent callback only sets a local flag, so it counts only when called during this
  // callback. A request without a code exits with 0.
  on_run_event(*app, RunEvent{RunEvent::Kind::ExitRequested, code, [&prevented] { prevented = true; }});
  if (prevented) return;
  exit_code = code.value_or(0);
  g_main_loop_quit(loop);
}

void Shell::destroy_window() {
  if (window != nullptr) gtk_widget_destroy(window);
}

}  // namespace tessaline::shell
