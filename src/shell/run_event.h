// What the event loop tells the application as it runs.
#pragma once

#include <functional>
#include <optional>

namespace tessaline::shell {

struct RunEvent {
  enum class Kind { ExitRequested, Exit, Other };
  Kind kind = Kind::Other;
  // For an exit request: the status of an explicit exit, or none when the last window has gone.
  std::optional<int> exit_code;
  // For an exit request: keeps the loop running.
  std::function<void()> prevent_exit;
};

}  // namespace tessaline::shell
