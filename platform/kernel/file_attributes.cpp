/*
 * Turns a host stat result into the Win32 attribute values: folder or not, read-only from the
 * owner's write bit, a last-write time to 100 ns, and the size split into two DWORDs.
 * AttributeDataOf builds on the other two, and all three of its times come from the modification
 * time.
 */
#include "kernel/file_attributes.h"

#include <unistd.h>

#include "kernel/file_time.h"

namespace platform::kernel {

DWORD AttributesOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    // Only the owner's write bit is looked at: mode 0444 gives READONLY, 0644 gives NORMAL.
    return (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

FILETIME ModificationTimeOf(const struct stat& info) {
    // To the FILETIME's own 100 ns, so that a file written again within the same
    // millisecond shows a new time.
    const std::int64_t unixMs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    const FILETIME wholeMs = FileTimeFromUnixMs(unixMs);
    // The whole milliseconds go through FileTimeFromUnixMs and the rest is added as ticks: tv_nsec
    // 123456789 adds 123 ms there, then 456789 / 100 = 4567 ticks here.
    const std::uint64_t ticks =
        ((static_cast<std::uint64_t>(wholeMs.dwHighDateTime) << 32) | wholeMs.dwLowDateTime) +
        static_cast<std::uint64_t>(info.st_mtim.tv_nsec % 1000000) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FILE_ATTRIBUTE_DATA AttributeDataOf(const struct stat& info) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    data.dwFileAttributes = AttributesOf(info);
    data.ftLastWriteTime = ModificationTimeOf(info);
    data.ftCreationTime = data.ftLastWriteTime;
    data.ftLastAccessTime = data.ftLastWriteTime;
    // A folder keeps the zero size from the initialiser.
    if (!S_ISDIR(info.st_mode)) {
        const auto size = static_cast<std::uint64_t>(info.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    return data;
}

}  // namespace platform::kernel
