// Internal faults end the process at once with a message on standard error.
#pragma once

#include <string_view>

namespace tessaline::shell {

[[noreturn]] void fault(std::string_view message);

}  // namespace tessaline::shell
