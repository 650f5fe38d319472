/*
 * Deletes a contact's history file, its leftover temporary file and its set-aside copies, and
 * reports on the file and copies.
 */
#include "HistoryRemoval.h"

#include "HistoryPath.h"
#include "SetFileAside.h"
#include "win32/kernel.h"

namespace {

// A file already absent counts as gone.
bool Gone(const CString& path) {
    return DeleteFileW(path) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

bool RemoveHistory(const HistoryContact& contact) {
    const CString path = GetHistoryPath(contact.key);
    if (path.IsEmpty()) {
        return false;
    }
    const bool removed = Gone(path);
    Gone(path + u".tmp");
    return RemoveSetAsideCopies(path) && removed;
}
