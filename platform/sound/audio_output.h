// The one audio device sounds are played on, opened on first use. Without sound hardware
// or a sound server it quietly uses SDL's dummy driver, so playing never fails for lack
// of a device.
#pragma once

#include "sound/wav_sound.h"

namespace platform::sound {

// Replaces whatever is playing with `sound`; with `wait`, returns when it has played.
void Play(const WavSound& sound, bool wait);
void Stop();
// True while an audio device is open (from the first sound played on).
bool AudioDeviceOpen();

}  // namespace platform::sound
