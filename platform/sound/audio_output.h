// The one audio device sounds are played on, opened when a sound plays and closed a moment
// after the last one ended, so that its thread does not run while nothing plays. Without sound
// hardware or a sound server it quietly uses SDL's dummy driver, so playing never fails for lack of
// a device.
#pragma once

#include "sound/wav_sound.h"

namespace platform::sound {

// Replaces whatever is playing with `sound`; with `wait`, returns when it has played.
void Play(const WavSound& sound, bool wait);
void Stop();
// True while an audio device is open: from a sound played until a moment after it ended.
bool AudioDeviceOpen();

}  // namespace platform::sound
