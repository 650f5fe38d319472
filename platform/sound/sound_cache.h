// Decoded WAV files kept in memory while their file stays the same: the message sound is
// played for every received message, and decoding it each time costs more than the rest of
// a message's way.
#pragma once

#include <filesystem>
#include <optional>

#include "sound/wav_sound.h"

namespace platform::sound {

// The sound of `file`, decoded again only when the file was replaced or changed (another
// file, size or modification time) since it was last decoded; nullopt as LoadWav.
std::optional<WavSound> CachedWav(const std::filesystem::path& file);

}  // namespace platform::sound
