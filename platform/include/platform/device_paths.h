// The device's file system: one host folder (the device root) holds everything the
// program sees as "\...". Every Win32 file call maps its path through ToHostPath.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::device {

// Where the program is installed on the device.
inline constexpr char16_t kProgramFolder[] = u"\\Program Files\\NUV\\";
// What GetModuleFileNameW reports for the running program.
inline constexpr char16_t kModulePath[] = u"\\Program Files\\NUV\\nuv.exe";

// Sets the device root (an absolute host folder, created if missing). Relative folders
// are made absolute against the current directory.
void SetRoot(const std::filesystem::path& host);
const std::filesystem::path& Root();

// Maps a device path to the host path below the root.
// - '\' and '/' both separate components (as in Win32); a path without a leading
//   separator is taken from the root, since the device has no current folder.
// - Empty and "." components are dropped; ".." steps up one component.
// - nullopt when the path would leave the root (".." above it), names a drive or a
//   stream (any ':'), a network share (leading "\\\\"), or holds a character no device
//   file name may have (controls, NUL, < > " | ? *). Callers fail such paths like a
//   missing file.
// - Components are matched case-insensitively (ASCII letters) against what exists,
//   as the device's file system does not tell case apart.
std::optional<std::filesystem::path> ToHostPath(std::u16string_view devicePath);

// Copies every file and folder of the device image that the root does not have yet.
// Existing files are never overwritten, so user data survives a reinstall. Returns
// false when the image is missing or a copy fails.
bool InstallProgram(const std::filesystem::path& deviceImage);

}  // namespace platform::device
