// The writer's connection token, read afresh from "coach-access.json" for every question.
#pragma once

#include <filesystem>
#include <string>

#include "lib/outcome.h"

namespace tessaline::coach {

// The token from the connection file in `data_dir`, or the failure that tells the writer what to do.
// No failure text carries the token or anything else of the file.
Outcome<std::string> read_connection_token(const std::filesystem::path& data_dir);

}  // namespace tessaline::coach
