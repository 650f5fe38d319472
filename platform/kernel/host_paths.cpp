#include "kernel/host_paths.h"

#include <string_view>
#include <system_error>

#include "kernel/kept_paths.h"
#include "platform/device_paths.h"
#include "win32/kernel.h"

namespace platform::kernel {

std::optional<std::filesystem::path> MapPathArgument(LPCWSTR devicePath, DWORD refusedError,
                                                     KeptPath kept) {
    std::optional<std::filesystem::path> host;
    if (devicePath) {
        host = kept == KeptPath::AsKept ? device::ToHostPathAsKept(devicePath)
                                        : device::ToHostPath(devicePath);
    }
    if (!host) {
        SetLastError(refusedError);
    }
    return host;
}

DWORD MissingError(const std::filesystem::path& host) {
    std::error_code error;
    return std::filesystem::is_directory(host.parent_path(), error) ? ERROR_FILE_NOT_FOUND
                                                                    : ERROR_PATH_NOT_FOUND;
}

}  // namespace platform::kernel
