#include "shell/fault.h"

#include <unistd.h>

#include <cstdlib>

namespace tessaline::shell {

void fault(std::string_view message) {
  // write(2) rather than iostreams: nothing of the program may run after a fault.
  std::string_view rest = message;
  while (!rest.empty()) {
    ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, "\n", 1);
  std::abort();
}

}  // namespace tessaline::shell
