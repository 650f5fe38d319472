// Replacing a host file whole: the bytes go to a new file beside it, which then takes the
// file's name, so that a reader finds the old file or the new one and never a part of either.
// Nothing is flushed to the disk: this is for files that can be made again (caches), which a
// reader checks anyway.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace platform::gdi {

enum class ReplaceStep { Create, Write, Rename };

// Lets a test make one step fail as the host would (a write then stops after half its bytes).
using ReplaceFault = std::function<bool(ReplaceStep)>;

// False when a step failed: `file` is then as it was, and no new file is left beside it.
bool ReplaceFileWith(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     const ReplaceFault& fails = {});

}  // namespace platform::gdi
