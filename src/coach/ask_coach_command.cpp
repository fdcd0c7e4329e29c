#include "coach/ask_coach_command.h"

namespace tessaline::coach {

// The coach client has not been built into this version; the command reports that writing
// support could not start.
Outcome<std::string> ask_coach(const nlohmann::json&) { return fail("Writing support could not start."); }

}  // namespace tessaline::coach
