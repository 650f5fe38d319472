// Headless sound: tests record what would have played instead of opening an audio device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::sound {

// From now on PlaySoundW records the device path of every file it would have played
// (and still checks that the file is a readable WAV). Also clears the record.
void UseHeadless();
// Back to playing through the audio device (the default).
void UseAudioDevice();
// The device paths played since UseHeadless, oldest first; the newest 1,000 of them.
std::vector<std::u16string> PlayedFiles();

// When headless, records `devicePath` as played and returns true; otherwise returns false,
// and the caller plays the sound. One look at the mode, so a switch cannot come in between.
bool RecordIfHeadless(std::u16string_view devicePath);

}  // namespace platform::sound
