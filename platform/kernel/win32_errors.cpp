/*
 * Turns host failures into Win32 results: Fail records an error for GetLastError and returns
 * FALSE, and ErrorFromErrno translates errno values.
 */
#include "kernel/win32_errors.h"

#include <cerrno>

namespace platform::kernel {

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

DWORD ErrorFromErrno(int error, DWORD notFound) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            // The caller chooses what ENOENT means, because a missing file and a missing directory
            // map to different errors.
            return notFound;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_INVALID_NAME;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EIO:
            return ERROR_WRITE_FAULT;
        // Any errno value not listed here is reported as access denied.
        default:
            return ERROR_ACCESS_DENIED;
    }
}

}  // namespace platform::kernel
