// Decoded WAV files kept in memory while their file stays the same: the message sound is
// played for every received message, and decoding it each time costs more than the rest of
// a message's way.
#pragma once

#include <optional>
#include <string>

#include "sound/wav_sound.h"

namespace platform::sound {

// The sound of the host file `file`, decoded again only when the file was replaced or
// changed (another file, size or modification time) since it was last decoded; nullopt as
// LoadWav.
std::optional<WavSound> CachedWav(const std::string& file);

}  // namespace platform::sound
