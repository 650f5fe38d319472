// Device paths mapped for the platform's own file calls, as host strings (UTF-8, as the host
// takes them): a std::filesystem::path would split the path into components again on every
// copy, and the program opens the same few files over and over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::device {

// Whether a mapping kept from before is checked first that it still names something (as
// ToHostPath does), or given as kept, for a caller that finds that out by using the host
// path (an open, a stat) and then asks RemappedHostPath: that saves a call to the host.
enum class KeptPath { Checked, AsKept };

// As ToHostPath, as a host string.
std::optional<std::string> HostPathOf(std::u16string_view devicePath, KeptPath kept);

// For a caller whose host path `kept` from HostPathOf named nothing (the entry, or a folder
// on its way, was renamed or removed): the path mapped afresh, dropping what was kept, when
// that gives another host path; nullopt when it gives the same one or is refused.
std::optional<std::string> RemappedHostPath(std::u16string_view devicePath, std::string_view kept);

}  // namespace platform::device
