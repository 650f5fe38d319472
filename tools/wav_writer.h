// Writes 16-bit PCM mono samples as a WAV file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nuv::tools {

bool WriteWav(const std::filesystem::path& file, int sampleRate,
              const std::vector<std::int16_t>& samples);

}  // namespace nuv::tools
