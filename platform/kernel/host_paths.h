// Mapping of the path arguments of the Win32 file calls onto the device root.
#pragma once

#include <filesystem>
#include <optional>

#include "win32/types.h"

namespace platform::kernel {

// Whether a mapping kept from before is checked first (ToHostPath) or given as kept, for a
// caller that finds out itself (ToHostPathAsKept).
enum class KeptPath { Checked, AsKept };

// The host path of a device path argument. A null or refused path sets `refusedError`
// and gives nullopt, so that escapes fail like a missing file.
std::optional<std::filesystem::path> MapPathArgument(LPCWSTR devicePath, DWORD refusedError,
                                                     KeptPath kept = KeptPath::Checked);
// What a missing `host` means: ERROR_FILE_NOT_FOUND when its folder exists, else
// ERROR_PATH_NOT_FOUND.
DWORD MissingError(const std::filesystem::path& host);

}  // namespace platform::kernel
