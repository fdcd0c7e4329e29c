#include "lib/run_app.h"

#include <csignal>
#include <memory>

#include "account/account_state.h"
#include "lib/context_thread.h"
#include "lib/dispatch_command.h"
#include "lib/on_run_event.h"
#include "lib/save_lock.h"
#include "lib/startup_book_reply.h"
#include "shell/application.h"
#include "shell/fault.h"
#include "storage/manuscript_folder.h"

namespace tessaline {

void run_app() {
  // Past the file-size limit a write then fails with EFBIG and the save is refused like any
  // other, instead of the signal ending the process and the text in the window with it.
  std::signal(SIGXFSZ, SIG_IGN);
  config::AppConfig context = build_context_on_thread();
  // While no other thread runs: this sets the environment the web view's processes inherit.
  auto page_fonts = shell::PageFonts::configure(shell::page_fonts_file(context.identifier));
  auto save_lock = std::make_shared<SaveLock>();
  auto startup_reply = std::make_shared<StartupBookReply>();
  // The web view's processes take longest to start; the saved book is read meanwhile.
  if (auto folder = storage::manuscript_dir(context.identifier)) startup_reply->prepare(save_lock, folder.value());
  shell::Builder builder;
  builder.manage(save_lock)
      .manage(startup_reply)
      .manage(std::make_shared<account::AccountState>())
      .link_opener()
      .page_fonts(std::move(page_fonts))
      .invoke_handler(dispatch_command);
  auto app = builder.build(std::move(context));
  if (!app) shell::fault("error while building Marlowen: " + app.error());
  app.value()->run(on_run_event);
}

}  // namespace tessaline
