// Headless sound: tests record what would have played instead of opening an audio device.
#pragma once

#include <string>
#include <vector>

namespace platform::sound {

// From now on PlaySoundW records the device path of every file it would have played
// (and still checks that the file is a readable WAV). Also clears the record.
void UseHeadless();
// Back to playing through the audio device (the default).
void UseAudioDevice();
bool IsHeadless();
// The device paths played since UseHeadless, oldest first.
std::vector<std::u16string> PlayedFiles();

void RecordPlayed(std::u16string devicePath);

}  // namespace platform::sound
