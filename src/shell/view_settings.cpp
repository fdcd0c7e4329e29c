// The web view's settings. Without a graphics device the web view's compositing runs on a
// software GL renderer, which first loads that renderer into the page's process (a few hundred
// milliseconds at every start) and then paints no faster than the web view's own painting on
// the processor; so compositing is only asked for where there is a device to run it.
#include <filesystem>
#include <system_error>

#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

bool has_graphics_device() {
  std::error_code error;
  // DRM drivers (open and proprietary alike) make their nodes here; older NVIDIA drivers
  // only their control device.
  if (!std::filesystem::is_empty("/dev/dri", error) && !error) return true;
  return std::filesystem::exists("/dev/nvidiactl", error);
}

}  // namespace

WebKitSettings* page_view_settings() {
  WebKitSettings* settings = webkit_settings_new();
  if (!has_graphics_device()) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  return settings;
}

}  // namespace tessaline::shell
