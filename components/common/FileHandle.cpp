/*
 * Wraps one Win32 file handle: Open creates it without sharing and the destructor closes it. Each
 * read, write, seek and size query reports failure as false or nullopt instead of a partial
 * result.
 */
#include "FileHandle.h"

FileHandle FileHandle::Open(LPCWSTR path, DWORD access, DWORD disposition) {
    return FileHandle(
        CreateFileW(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool FileHandle::Close() {
    if (!IsOpen()) {
        return true;
    }
    const bool closed = CloseHandle(handle_) != FALSE;
    // The handle is dropped even when closing fails, so the destructor never closes it again.
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
}

bool FileHandle::ReadExact(void* buffer, DWORD size) {
    DWORD read = 0;
    return ReadFile(handle_, buffer, size, &read, nullptr) != FALSE && read == size;
}

std::optional<DWORD> FileHandle::ReadUpTo(void* buffer, DWORD size) {
    DWORD read = 0;
    if (!ReadFile(handle_, buffer, size, &read, nullptr)) {
        return std::nullopt;
    }
    return read;
}

bool FileHandle::WriteAll(const void* data, DWORD size) {
    // Nothing to write counts as success, without a call.
    if (size == 0) {
        return true;
    }
    DWORD written = 0;
    return WriteFile(handle_, data, size, &written, nullptr) != FALSE && written == size;
}

bool FileHandle::Seek(DWORD offset) {
    // Success only when the returned new position equals `offset`.
    return SetFilePointer(handle_, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset;
}

std::optional<DWORD> FileHandle::Position() const {
    const DWORD position = SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
    if (position == INVALID_SET_FILE_POINTER) {
        return std::nullopt;
    }
    return position;
}

bool FileHandle::TruncateAt(DWORD offset) {
    return Seek(offset) && SetEndOfFile(handle_);
}

std::optional<DWORD> FileHandle::Size() const {
    DWORD high = 0;
    const DWORD low = GetFileSize(handle_, &high);
    if (low == INVALID_FILE_SIZE || high != 0) {
        return std::nullopt;
    }
    return low;
}

std::optional<std::vector<BYTE>> FileHandle::ReadAll() {
    const std::optional<DWORD> size = Size();
    // Reads from the start whatever the current position was, and leaves the position at the end
    // of the file.
    if (!size || !Seek(0)) {
        return std::nullopt;
    }
    std::vector<BYTE> bytes(*size);
    if (!ReadExact(bytes.data(), *size)) {
        return std::nullopt;
    }
    return bytes;
}
