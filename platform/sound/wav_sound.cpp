#include "sound/wav_sound.h"

namespace platform::sound {

std::optional<WavSound> LoadWav(const std::filesystem::path& file) {
    WavSound sound;
    Uint8* buffer = nullptr;
    if (!SDL_LoadWAV(file.c_str(), &sound.audioFormat, &buffer, &sound.length)) {
        return std::nullopt;
    }
    sound.samples.reset(buffer, SDL_FreeWAV);
    return sound;
}

}  // namespace platform::sound
