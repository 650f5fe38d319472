// Files of the program folder that hold what only the user may read (a remembered
// password, messages waiting to be sent): created readable and writable by the owner alone,
// replaced whole through a temporary file so that a failed write never leaves half a file,
// and read only when they are small regular files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// `name` is a file name in the program folder. nullopt when missing or unreadable, when
// it is no regular file (a FIFO, a device) or when it is larger than `maxBytes`.
std::optional<std::string> ReadPrivateFile(std::u16string_view name, std::size_t maxBytes);
bool WritePrivateFile(std::u16string_view name, std::string_view content);
void RemovePrivateFile(std::u16string_view name);
// Whether something (a file, a folder) is there under `name`.
bool PrivateFileExists(std::u16string_view name);
// Moves a damaged file out of the way (SetFileAside.h); false when it must stay as it is.
bool SetPrivateFileAside(std::u16string_view name);

}  // namespace protocol
