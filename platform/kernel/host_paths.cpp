/*
 * Maps Win32 path arguments to host paths and turns failed host calls into Win32 errors. A missing
 * entry becomes ERROR_FILE_NOT_FOUND when its folder exists and ERROR_PATH_NOT_FOUND when it does
 * not.
 */
#include "kernel/host_paths.h"

#include <sys/stat.h>

#include <cerrno>

#include "kernel/win32_errors.h"
#include "win32/kernel.h"

namespace platform::kernel {

std::optional<std::string> MapPathArgument(LPCWSTR devicePath, DWORD refusedError,
                                           device::KeptPath kept) {
    std::optional<std::string> host;
    if (devicePath) {
        host = device::HostPathOf(devicePath, kept);
    }
    if (!host) {
        SetLastError(refusedError);
    }
    return host;
}

bool FolderOfExists(const std::string& host) {
    const std::size_t separator = host.rfind('/');
    // For "/a" the folder is "/", since a separator at 0 keeps the root; for "a", with no
    // separator, it is empty and so never counts as existing.
    const std::string folder = separator == std::string::npos
                                   ? std::string()
                                   : host.substr(0, separator == 0 ? 1 : separator);
    struct stat info {};
    return !folder.empty() && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DWORD MissingError(const std::string& host) {
    return FolderOfExists(host) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD HostCallError(const std::string& host) {
    // errno is copied first because the stat in MissingError may overwrite it.
    const int error = errno;
    return ErrorFromErrno(error, MissingError(host));
}

}  // namespace platform::kernel
