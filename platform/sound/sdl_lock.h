// SDL keeps its hints and its audio state in globals without locks of their own (loading a
// WAV reads hints that opening a device sets): every call of the sound module into SDL
// holds this one lock.
#pragma once

#include <mutex>

namespace platform::sound {

std::mutex& SdlLock();

}  // namespace platform::sound
