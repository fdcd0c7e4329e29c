// The shell's own page-command groups and the window grant built from their default sets.
#pragma once

#include <map>
#include <string>

#include "config/app_config.h"

namespace tessaline::config {

std::map<std::string, PermissionDescription> shell_permission_descriptions();

// The default sets of every group, each command granted to `window`, with the opener's scope.
PermissionGrant resolve_grant(const std::map<std::string, PermissionDescription>& descriptions,
                              const std::string& window);

}  // namespace tessaline::config
