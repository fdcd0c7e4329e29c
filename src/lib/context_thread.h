// The configuration is built on a short-lived thread with a large stack.
#pragma once

#include "config/app_config.h"

namespace tessaline {

inline constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

// Builds the configuration on its own thread and waits for it. A thread that cannot be
// created is a fault: "unable to create thread with 8MiB stack: …".
config::AppConfig build_context_on_thread();

}  // namespace tessaline
