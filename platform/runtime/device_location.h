// Where the device root and the device image are on the host.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace platform::runtime {

using EnvironmentLookup = std::function<const char*(const char*)>;

// $NUV_DEVICE_ROOT, else $XDG_DATA_HOME/nuv/device, else ~/.local/share/nuv/device.
// nullopt when none of these variables is set to an absolute path.
std::optional<std::filesystem::path> DefaultDeviceRoot(const EnvironmentLookup& environment);

// "device-image" beside the executable (a build folder), else ../share/nuv/device-image
// (an installed program).
std::optional<std::filesystem::path> FindDeviceImage(const std::filesystem::path& executable);

}  // namespace platform::runtime
