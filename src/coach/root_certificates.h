// The public root certificates built into the program: the only ones the coach client trusts.
#pragma once

#include <string_view>

namespace tessaline::coach {

// The PEM bundle as it was at build time.
std::string_view root_certificates();

}  // namespace tessaline::coach
