// Whether a text is blank: empty or only Unicode white space (the White_Space property).
#pragma once

#include <string_view>

namespace tessaline::coach {

// `utf8` must be valid UTF-8, as every string the JSON reader yields is.
bool is_blank(std::string_view utf8);

}  // namespace tessaline::coach
