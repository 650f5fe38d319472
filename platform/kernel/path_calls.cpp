// Folder and name operations: create and remove folders, delete, rename, attributes.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "kernel/device.h"
#include "kernel/file_attributes.h"
#include "kernel/file_faults.h"
#include "kernel/host_paths.h"
#include "kernel/open_files.h"
#include "kernel/win32_errors.h"
#include "win32/kernel.h"

using platform::kernel::ErrorFromErrno;
using platform::kernel::Fail;
using platform::kernel::MapPathArgument;
using platform::kernel::MissingError;
namespace file_faults = platform::file_faults;
namespace fs = std::filesystem;

namespace {

bool IsRoot(const fs::path& host) {
    return host == platform::device::Root();
}

bool FaultHits() {
    return file_faults::Next(false) != file_faults::Outcome::Proceed;
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    const auto host = MapPathArgument(lpPathName, ERROR_PATH_NOT_FOUND);
    if (!host) {
        return FALSE;
    }
    if (::mkdir(host->c_str(), 0755) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND));
    }
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
    const auto host = MapPathArgument(lpPathName, ERROR_FILE_NOT_FOUND);
    if (!host) {
        return FALSE;
    }
    if (IsRoot(*host)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::rmdir(host->c_str()) != 0) {
        return Fail(errno == ENOTDIR ? ERROR_DIRECTORY
                                     : ErrorFromErrno(errno, MissingError(*host)));
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
    const auto host = MapPathArgument(lpFileName, ERROR_FILE_NOT_FOUND);
    if (!host) {
        return FALSE;
    }
    struct stat info {};
    if (::lstat(host->c_str(), &info) != 0) {
        return Fail(ErrorFromErrno(errno, MissingError(*host)));
    }
    if (S_ISDIR(info.st_mode)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (!platform::kernel::MayDeleteOrRename(*host)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (FaultHits()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::unlink(host->c_str()) != 0) {
        return Fail(ErrorFromErrno(errno, MissingError(*host)));
    }
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
    const auto from = MapPathArgument(lpExistingFileName, ERROR_FILE_NOT_FOUND);
    if (!from) {
        return FALSE;
    }
    const auto to = MapPathArgument(lpNewFileName, ERROR_PATH_NOT_FOUND);
    if (!to) {
        return FALSE;
    }
    if ((dwFlags & ~MOVEFILE_REPLACE_EXISTING) != 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    struct stat info {};
    if (::lstat(from->c_str(), &info) != 0) {
        return Fail(ErrorFromErrno(errno, MissingError(*from)));
    }
    if (IsRoot(*from) || IsRoot(*to)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (!platform::kernel::MayDeleteOrRename(*from) || !platform::kernel::MayDeleteOrRename(*to)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    const bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    std::error_code error;
    if (replace && fs::exists(*to, error) &&
        (S_ISDIR(info.st_mode) || fs::is_directory(*to, error))) {
        // Only a file may replace a file; folders are never replaced.
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (FaultHits()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const int moved =
        replace ? ::rename(from->c_str(), to->c_str())
                : ::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE);
    if (moved != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND));
    }
    return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    return MoveFileExW(lpExistingFileName, lpNewFileName, 0);
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    const auto host = MapPathArgument(lpFileName, ERROR_FILE_NOT_FOUND);
    if (!host) {
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat info {};
    if (::stat(host->c_str(), &info) != 0) {
        SetLastError(ErrorFromErrno(errno, MissingError(*host)));
        return INVALID_FILE_ATTRIBUTES;
    }
    return platform::kernel::AttributesOf(info);
}
