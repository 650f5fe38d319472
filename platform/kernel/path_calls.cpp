// Folder and name operations: create and remove folders, delete, rename, attributes.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "kernel/file_attributes.h"
#include "kernel/file_faults.h"
#include "kernel/host_paths.h"
#include "kernel/open_files.h"
#include "kernel/win32_errors.h"
#include "platform/device_paths.h"
#include "win32/kernel.h"

using platform::kernel::ErrorFromErrno;
using platform::kernel::Fail;
using platform::kernel::HostCallError;
using platform::kernel::MapPathArgument;
namespace file_faults = platform::file_faults;
namespace fs = std::filesystem;

namespace {

// Compares the mapped path against the device root's native string; delete, rename and replace
// refuse the root itself.
bool IsRoot(const std::string& host) {
    return host == platform::device::Root().native();
}

// Consults the fault source once per call; any outcome but Proceed makes the caller fail with
// ERROR_ACCESS_DENIED before the host is touched.
bool FaultHits() {
    return file_faults::Next(false) != file_faults::Outcome::Proceed;
}

// The host status of a device path; false with the last error set when there is none.
bool StatDevicePath(LPCWSTR path, struct stat& info) {
    // The stat says whether the path kept from before still names something.
    auto host = MapPathArgument(path, ERROR_FILE_NOT_FOUND, platform::device::KeptPath::AsKept);
    if (!host) {
        return false;
    }
    const auto statAt = [&info](const std::string& at) { return ::stat(at.c_str(), &info); };
    // On failure the error is worked out from the mapped host path, not from the device path.
    if (platform::kernel::CallAtKeptPath(path, *host, statAt) != 0) {
        SetLastError(HostCallError(*host));
        return false;
    }
    return true;
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    const auto host = MapPathArgument(lpPathName, ERROR_PATH_NOT_FOUND);
    if (!host) {
        return FALSE;
    }
    // New folders get mode 0755, and errno is mapped with ERROR_PATH_NOT_FOUND as the fallback.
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
    // The root can never be removed, even when it is empty.
    if (IsRoot(*host)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::rmdir(host->c_str()) != 0) {
        // rmdir on a file gives ENOTDIR, which is reported as ERROR_DIRECTORY; other failures go
        // through HostCallError.
        return Fail(errno == ENOTDIR ? ERROR_DIRECTORY : HostCallError(*host));
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
    const auto host = MapPathArgument(lpFileName, ERROR_FILE_NOT_FOUND);
    if (!host) {
        return FALSE;
    }
    struct stat info {};
    // lstat, not stat, so that a symbolic link is judged and deleted as itself, and a link to a
    // folder does not count as a folder.
    if (::lstat(host->c_str(), &info) != 0) {
        return Fail(HostCallError(*host));
    }
    if (S_ISDIR(info.st_mode)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // The existence and type checks come first, so a missing file reports not-found rather than a
    // sharing violation; the sharing check comes before the fault and the unlink.
    if (!platform::kernel::MayDeleteOrRename(*host)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (FaultHits()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::unlink(host->c_str()) != 0) {
        return Fail(HostCallError(*host));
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
    // Only MOVEFILE_REPLACE_EXISTING is accepted; any other bit, such as MOVEFILE_COPY_ALLOWED,
    // fails with ERROR_INVALID_PARAMETER.
    if ((dwFlags & ~MOVEFILE_REPLACE_EXISTING) != 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    struct stat info {};
    if (::lstat(from->c_str(), &info) != 0) {
        return Fail(HostCallError(*from));
    }
    if (IsRoot(*from) || IsRoot(*to)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Both names are checked: the source name goes away, and a replaced destination goes away too.
    // An open of either name that does not share FILE_SHARE_DELETE blocks the move.
    if (!platform::kernel::MayDeleteOrRename(*from) || !platform::kernel::MayDeleteOrRename(*to)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    const bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    std::error_code error;
    // The error_code overloads do not throw. When they fail they return false, so the call goes on
    // to the rename, which reports the host's own error.
    if (replace && fs::exists(*to, error) &&
        (S_ISDIR(info.st_mode) || fs::is_directory(*to, error))) {
        // Only a file may replace a file; folders are never replaced.
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (FaultHits()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Without the replace flag, RENAME_NOREPLACE makes an existing destination fail inside the
    // rename itself, with no separate exists check that could race it. Plain rename replaces the
    // destination.
    const int moved =
        replace ? ::rename(from->c_str(), to->c_str())
                : ::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE);
    if (moved != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND));
    }
    return TRUE;
}

BOOL ReplaceFileW(LPCWSTR lpReplacedFileName, LPCWSTR lpReplacementFileName,
                  LPCWSTR lpBackupFileName, DWORD dwReplaceFlags, LPVOID, LPVOID) {
    const auto replaced = MapPathArgument(lpReplacedFileName, ERROR_FILE_NOT_FOUND);
    if (!replaced) {
        return FALSE;
    }
    const auto replacement = MapPathArgument(lpReplacementFileName, ERROR_FILE_NOT_FOUND);
    if (!replacement) {
        return FALSE;
    }
    // Backup files and any replace flags are refused.
    if (lpBackupFileName != nullptr || dwReplaceFlags != 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    struct stat old {};
    struct stat now {};
    // The replaced file is followed through links (stat), but the replacement is not (lstat), so a
    // replacement that is a link fails the regular-file check. A failure of either stat gives
    // ERROR_FILE_NOT_FOUND.
    if (::stat(replaced->c_str(), &old) != 0 || ::lstat(replacement->c_str(), &now) != 0) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (!S_ISREG(old.st_mode) || !S_ISREG(now.st_mode) || IsRoot(*replaced)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (!platform::kernel::MayDeleteOrRename(*replaced) ||
        !platform::kernel::MayDeleteOrRename(*replacement)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (FaultHits()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // The owner can only be kept where this process may give files away; the group and the
    // permissions always are.
    if (::chown(replacement->c_str(), old.st_uid, old.st_gid) != 0) {
        // An owner of -1 leaves the owner unchanged and sets only the group; the result is not
        // checked.
        [[maybe_unused]] const int groupKept = ::chown(replacement->c_str(), -1, old.st_gid);
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits. The chmod runs before the rename, so the replaced name never shows the
    // replacement's earlier permissions.
    if (::chmod(replacement->c_str(), old.st_mode & 07777) != 0 ||
        ::rename(replacement->c_str(), replaced->c_str()) != 0) {
        return Fail(ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND));
    }
    return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    // No flags, so an existing destination is never replaced.
    return MoveFileExW(lpExistingFileName, lpNewFileName, 0);
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    struct stat info {};
    // On failure the last error stays as StatDevicePath set it.
    return StatDevicePath(lpFileName, info) ? platform::kernel::AttributesOf(info)
                                            : INVALID_FILE_ATTRIBUTES;
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                          LPVOID lpFileInformation) {
    // Only the standard info level is served, and it needs a buffer to write into.
    if (fInfoLevelId != GetFileExInfoStandard || lpFileInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat info {};
    if (!StatDevicePath(lpFileName, info)) {
        return FALSE;
    }
    *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation) =
        platform::kernel::AttributeDataOf(info);
    return TRUE;
}
