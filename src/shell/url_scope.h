// Which addresses the link opener may hand to the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline::shell {

// True when `url` matches one of `patterns`, where '*' stands for any run of characters.
bool url_in_scope(std::string_view url, const std::vector<std::string>& patterns);

}  // namespace tessaline::shell
