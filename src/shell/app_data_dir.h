// The per-user application data folder, as the desktop's conventions place it.
#pragma once

#include <filesystem>
#include <string_view>

#include "lib/outcome.h"

namespace tessaline::shell {

// $XDG_DATA_HOME (or ~/.local/share) joined with the application identifier.
// Fails with "unknown path" when no home folder can be found. Touches nothing on disk.
Outcome<std::filesystem::path> app_data_dir(std::string_view identifier);

}  // namespace tessaline::shell
