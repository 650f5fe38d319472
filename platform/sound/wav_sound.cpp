#include "sound/wav_sound.h"

#include "platform/regular_file.h"
#include "sound/sdl_lock.h"

namespace platform::sound {

namespace {

// Far more than a message chime; a larger file is not a sound this program plays.
constexpr std::size_t kMaxWavBytes = 64 << 20;

}  // namespace

std::optional<WavSound> LoadWav(const std::filesystem::path& file) {
    const auto bytes = kernel::ReadRegularFile(file, kMaxWavBytes);
    if (!bytes) {
        return std::nullopt;
    }
    WavSound sound;
    Uint8* buffer = nullptr;
    std::lock_guard lock(SdlLock());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &sound.audioFormat, &buffer, &sound.length)) {
        return std::nullopt;
    }
    sound.samples.reset(buffer, SDL_FreeWAV);
    return sound;
}

}  // namespace platform::sound
