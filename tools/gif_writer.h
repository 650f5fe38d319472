// Writes palette frames as a GIF file (looping when it has more than one frame).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "smiley_faces.h"

namespace nuv::tools {

// Palette index kClear is transparent. Returns false with `error` set on failure.
bool WriteSmileyGif(const std::filesystem::path& file, const std::vector<SmileyFrame>& frames,
                    std::string& error);

}  // namespace nuv::tools
