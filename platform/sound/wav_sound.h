// A WAV file loaded into memory with SDL, ready to queue on an audio device.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform::sound {

struct WavSound {
    SDL_AudioSpec audioFormat{};
    std::shared_ptr<std::uint8_t> samples;  // freed with SDL_FreeWAV
    std::uint32_t length = 0;
};

// nullopt when the file is missing or not a WAV SDL can read.
std::optional<WavSound> LoadWav(const std::filesystem::path& file);

}  // namespace platform::sound
