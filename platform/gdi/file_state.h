// What a host file is now, as a short text: enough to tell that it was replaced or changed
// since (another file, another size, another modification time) without reading it.
#pragma once

#include <filesystem>
#include <string>

namespace platform::gdi {

// Empty when the file cannot be read.
std::string FileStateOf(const std::filesystem::path& file);

}  // namespace platform::gdi
