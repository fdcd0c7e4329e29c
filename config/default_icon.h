// The first icon of the bundle, decoded to RGBA by the build.
#pragma once

#include <array>
#include <cstdint>

namespace tessaline::config {

extern const std::array<std::uint8_t, 32 * 32 * 4> kDefaultIconRgba;

}  // namespace tessaline::config
