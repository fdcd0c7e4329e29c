#include "proofreading/proofread_command.h"

namespace tessaline::proofreading {

// The spell-check bridge has not been built into this version; the command reports that the
// proofreader could not start, as it would for any other start-up failure.
Outcome<std::string> proofread_section(shell::AppHandle&, const std::string&, const std::string&) {
  return fail("The Mac proofreader could not start.");
}

}  // namespace tessaline::proofreading
