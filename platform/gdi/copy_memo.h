// What a font file was last found to be a byte-for-byte copy of, kept on the file itself as
// an extended attribute together with what both files were then (inode, size, modification
// time), so that a later run takes the answer without reading either file again. A file
// system without extended attributes keeps no memo: every run compares the bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::gdi {

// The file that `file` was found to copy, if neither has changed since.
std::optional<std::string> RememberedOriginal(const std::filesystem::path& file);

// Notes on `file` that it holds the same bytes as `original`.
void RememberCopy(const std::filesystem::path& file, const std::string& original);

}  // namespace platform::gdi
