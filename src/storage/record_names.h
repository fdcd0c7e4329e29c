// Names the readers and writers use for the records, their choices and their integer types.
#pragma once

namespace tessaline::storage {

// In declaration order: the order shows in the readers' "expected `a` or `b`" messages.
inline constexpr const char* tense_names[] = {"past", "present"};
inline constexpr const char* point_of_view_names[] = {"first-person", "third-person"};

inline constexpr const char* revision_type = "u64";  // also `deletedAt`
inline constexpr const char* position_type = "usize";

}  // namespace tessaline::storage
