#include "SafeFileReplace.h"

#include "FileHandle.h"
#include "platform/owner_only_files.h"
#include "win32/kernel.h"

namespace {

constexpr char16_t kTemporarySuffix[] = u".tmp";

FileHandle CreateTemporary(const CString& temporary, FileReaders readers) {
    // A temporary file left by an earlier run is never written into: a new one gets
    // exactly the permissions asked for.
    DeleteFileW(temporary);
    SECURITY_ATTRIBUTES ownerOnly = platform::kernel::OwnerOnlyAccess();
    return FileHandle(CreateFileW(temporary, GENERIC_WRITE, 0,
                                  readers == FileReaders::OwnerAlone ? &ownerOnly : nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteParts(FileHandle& file, std::initializer_list<std::span<const BYTE>> parts) {
    for (const std::span<const BYTE> part : parts) {
        if (!file.WriteAll(part.data(), static_cast<DWORD>(part.size()))) {
            return false;
        }
    }
    return FlushFileBuffers(file.Get()) != FALSE;
}

// A file for the owner alone keeps the temporary file's permissions; any other takes over
// the old file's, and a first one simply moves there.
bool PutInPlace(const CString& temporary, const CString& path, FileReaders readers) {
    if (readers == FileReaders::AsBefore &&
        ReplaceFileW(path, temporary, nullptr, 0, nullptr, nullptr)) {
        return true;
    }
    return (readers == FileReaders::OwnerAlone || GetLastError() == ERROR_FILE_NOT_FOUND) &&
           MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

FileReplaceResult ReplaceFileSafely(const CString& path,
                                    std::initializer_list<std::span<const BYTE>> parts,
                                    FileReaders readers) {
    const CString temporary = path + kTemporarySuffix;
    FileHandle file = CreateTemporary(temporary, readers);
    if (!file.IsOpen()) {
        return FileReplaceResult::CannotCreate;
    }
    const bool written = WriteParts(file, parts);
    if (!file.Close() || !written) {
        DeleteFileW(temporary);
        return FileReplaceResult::WriteFailed;
    }
    if (!PutInPlace(temporary, path, readers)) {
        DeleteFileW(temporary);
        return FileReplaceResult::CannotPutInPlace;
    }
    return FileReplaceResult::Done;
}
