// A Win32 file handle that closes itself, and the whole-buffer reads and writes the
// settings, history and language files are made of.
#pragma once

#include <optional>
#include <vector>

#include "win32/kernel.h"

class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens `path` with the given access and disposition, without sharing.
    static FileHandle Open(LPCWSTR path, DWORD access, DWORD disposition);

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    // Closes now; returns false when closing failed.
    bool Close();

    // Reads exactly `size` bytes at the current position; false on a short read or error.
    bool ReadExact(void* buffer, DWORD size);
    // Reads what there is of `size` bytes (fewer at the end of the file); nullopt on error.
    std::optional<DWORD> ReadUpTo(void* buffer, DWORD size);
    // Writes all `size` bytes at the current position; false on a short write or error.
    bool WriteAll(const void* data, DWORD size);
    bool Seek(DWORD offset);
    // Current position, or nullopt on error.
    std::optional<DWORD> Position() const;
    // Cuts the file at `offset`.
    bool TruncateAt(DWORD offset);
    // Current size in bytes, or nullopt on error or from 4 GiB on.
    std::optional<DWORD> Size() const;
    // The whole file from its start, or nullopt on a read error.
    std::optional<std::vector<BYTE>> ReadAll();

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};
