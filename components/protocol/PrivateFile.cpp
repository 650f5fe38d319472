/*
 * Turns a bare file name into a path in the program folder and performs each file operation on
 * that path. Each function yields nullopt, false or nothing when the folder is unknown, so callers
 * need not check for the folder themselves.
 */
#include "PrivateFile.h"

#include <span>

#include "ProgramFolder.h"
#include "SafeFileReplace.h"
#include "SetFileAside.h"
#include "platform/device_paths.h"
#include "platform/regular_file.h"
#include "win32/kernel.h"

namespace protocol {

namespace {

// The device path of `name` in the program folder; empty when the folder is unknown.
CString PathOf(std::u16string_view name) {
    const CString folder = GetProgramFolder();
    return folder.IsEmpty() ? CString() : folder + CString(std::u16string(name));
}

}  // namespace

std::optional<std::string> ReadPrivateFile(std::u16string_view name, std::size_t maxBytes) {
    const CString path = PathOf(name);
    // Reading goes through the host form of the device path; a path with no host form reads as
    // missing.
    const auto host = path.IsEmpty() ? std::nullopt : platform::device::ToHostPath(path.Str());
    if (!host) {
        return std::nullopt;
    }
    return platform::kernel::ReadRegularFile(*host, maxBytes);
}

bool WritePrivateFile(std::u16string_view name, std::string_view content) {
    const CString path = PathOf(name);
    const std::span<const BYTE> bytes(reinterpret_cast<const BYTE*>(content.data()),
                                      content.size());
    // A write counts only when the replacement reports Done, and the new file is readable by its
    // owner alone.
    return !path.IsEmpty() &&
           ReplaceFileSafely(path, {bytes}, FileReaders::OwnerAlone) == FileReplaceResult::Done;
}

void RemovePrivateFile(std::u16string_view name) {
    const CString path = PathOf(name);
    if (!path.IsEmpty()) {
        // The result is dropped, so to the caller a file that was already gone looks the same as
        // one that could not be removed.
        DeleteFileW(path);
    }
}

bool PrivateFileExists(std::u16string_view name) {
    const CString path = PathOf(name);
    // Any attributes at all count, so a folder under that name also reports true.
    return !path.IsEmpty() && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool SetPrivateFileAside(std::u16string_view name) {
    const CString path = PathOf(name);
    return !path.IsEmpty() && SetFileAside(path).has_value();
}

}  // namespace protocol
