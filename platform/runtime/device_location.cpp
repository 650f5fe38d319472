/*
 * Locates folders on the host. DefaultDeviceRoot tries three environment variables in order
 * through an injected lookup function, so callers can pass std::getenv or a table of their own.
 * FindDeviceImage probes two folders relative to the executable.
 */
#include "runtime/device_location.h"

namespace platform::runtime {

namespace {

// An unset, empty or relative value gives nullopt, so the caller falls through to the next
// variable.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const EnvironmentLookup& environment,
                                                             const char* name) {
    const char* value = environment(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<std::filesystem::path> DefaultDeviceRoot(const EnvironmentLookup& environment) {
    // Unlike the others, a relative NUV_DEVICE_ROOT is accepted and resolved against the current
    // directory.
    if (const char* root = environment("NUV_DEVICE_ROOT"); root != nullptr && *root != '\0') {
        return std::filesystem::absolute(root);
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto data = AbsoluteFromEnvironment(environment, "XDG_DATA_HOME")) {
        // XDG_DATA_HOME=/data gives /data/nuv/device.
        return *data / "nuv" / "device";
    }
    if (auto home = AbsoluteFromEnvironment(environment, "HOME")) {
        return *home / ".local" / "share" / "nuv" / "device";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindDeviceImage(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    for (const auto& candidate :
         {folder / "device-image", folder / ".." / "share" / "nuv" / "device-image"}) {
        std::error_code error;
        // With the error_code overload, an unreadable candidate counts as absent instead of
        // throwing.
        if (std::filesystem::is_directory(candidate, error)) {
            // Folds "..": /opt/x/bin/../share/nuv/device-image becomes
            // /opt/x/share/nuv/device-image.
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

}  // namespace platform::runtime
