// Mapping of the path arguments of the Win32 file calls onto the device root.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "kernel/kept_paths.h"
#include "win32/types.h"

namespace platform::kernel {

// The host path of a device path argument, as a host string. A null or refused path sets
// `refusedError` and gives nullopt, so that escapes fail like a missing file.
std::optional<std::string> MapPathArgument(LPCWSTR devicePath, DWORD refusedError,
                                           device::KeptPath kept = device::KeptPath::Checked);
// Makes `call` (a host call on a path, giving a negative result and errno when it fails) on
// the host path `host` kept for `devicePath`. When that names nothing any more (the entry, or
// a folder on its way, was renamed or removed since), the path is mapped afresh and, if that
// names another host path, `host` becomes it and the call is made again.
template <class HostCall>
int CallAtKeptPath(LPCWSTR devicePath, std::string& host, HostCall call) {
    int result = call(host);
    if (result < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const int missing = errno;
        if (auto fresh = device::RemappedHostPath(devicePath, host)) {
            host = std::move(*fresh);
            result = call(host);
        } else {
            errno = missing;
        }
    }
    return result;
}

// Whether the folder that holds `host` exists.
bool FolderOfExists(const std::string& host);
// What a missing `host` means: ERROR_FILE_NOT_FOUND when its folder exists, else
// ERROR_PATH_NOT_FOUND.
DWORD MissingError(const std::string& host);
// The Win32 error of a host call on `host` that just failed, from errno (read before
// MissingError asks the host again); a missing entry as MissingError tells.
DWORD HostCallError(const std::string& host);

}  // namespace platform::kernel
