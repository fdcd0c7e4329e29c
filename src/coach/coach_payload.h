// The question payload as it travels: compact JSON with sorted keys, within its size limit.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/outcome.h"

namespace tessaline::coach {

inline constexpr std::size_t max_payload_bytes = 64'000;

// The request body, or the "too long" failure.
Outcome<std::string> coach_payload_text(const nlohmann::json& payload);

}  // namespace tessaline::coach
