// What travels from the spell-check bridge's answer to the waiting command.
#pragma once

#include <nlohmann/json.hpp>

#include "lib/outcome.h"
#include "proofreading/single_use_channel.h"

namespace tessaline::proofreading {

using ProofOutcome = Outcome<nlohmann::json>;
using ProofChannel = SingleUseChannel<ProofOutcome>;

}  // namespace tessaline::proofreading
