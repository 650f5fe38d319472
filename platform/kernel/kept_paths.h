// Device paths mapped from what was kept, for callers that find out by using the host path
// whether it still names something (an open, a stat) and then ask again: that saves the
// check ToHostPath makes on every call for the files the program opens over and over.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::device {

// As ToHostPath, but a mapping kept from before is given without checking that it still
// names something.
std::optional<std::filesystem::path> ToHostPathAsKept(std::u16string_view devicePath);
// As ToHostPath, after dropping what was kept for `devicePath`: for a caller whose host
// path from ToHostPathAsKept named nothing (the entry was renamed or removed).
std::optional<std::filesystem::path> ToHostPathAfresh(std::u16string_view devicePath);

}  // namespace platform::device
