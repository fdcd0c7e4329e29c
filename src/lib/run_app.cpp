#include "lib/run_app.h"

#include <csignal>
#include <memory>

#include "account/account_state.h"
#include "lib/context_thread.h"
#include "lib/dispatch_command.h"
#include "lib/on_run_event.h"
#include "lib/save_lock.h"
#include "shell/application.h"
#include "shell/fault.h"

namespace tessaline {

void run_app() {
  // Past the file-size limit a write then fails with EFBIG and the save is refused like any
  // other, instead of the signal ending the process and the text in the window with it.
  std::signal(SIGXFSZ, SIG_IGN);
  shell::Builder builder;
  builder.manage(std::make_shared<SaveLock>())
      .manage(std::make_shared<account::AccountState>())
      .link_opener()
      .invoke_handler(dispatch_command);
  config::AppConfig context = build_context_on_thread();
  auto app = builder.build(std::move(context));
  if (!app) shell::fault("error while building Marlowen: " + app.error());
  app.value()->run(on_run_event);
}

}  // namespace tessaline
