// A manuscript folder with drafts but no save pointer: what an interrupted first save leaves.
// Its own work is finished or cleared from what is on disk; anything that may hold the
// writer's text and cannot be finished is kept as it is.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lib/outcome.h"
#include "storage/file_system.h"

namespace tessaline::storage {

enum class Drafts {
  published,  // a whole revision now has the pointer
  cleared,    // the drafts held nothing of the writer's and are gone
  kept,       // left as they were: they may hold text of the writer's
};

// `names` are the folder's entries; the caller has found no pointer among them.
Outcome<Drafts> settle_unpointed_drafts(FileSystem& fs, const std::filesystem::path& folder,
                                        const std::vector<std::string>& names);

// Whether the name is one a save gives its drafts: "pending" or one beginning "revision-".
bool is_draft_name(const std::string& name);

}  // namespace tessaline::storage
