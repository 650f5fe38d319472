// Headless sound: tests record what would have played instead of opening an audio device.
#pragma once

#include <cstddef>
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

struct PlayedLater {
    std::vector<std::u16string> files;  // oldest first, of those still kept
    std::size_t total = 0;              // played since UseHeadless, kept or not
};
// The device paths played after the first `played` since UseHeadless, so that a reader who
// saw `played` of them sees each later one once, however many the record let go.
PlayedLater PlayedFilesAfter(std::size_t played);

// When headless, records `devicePath` as played and returns true; otherwise returns false,
// and the caller plays the sound. One look at the mode, so a switch cannot come in between.
bool RecordIfHeadless(std::u16string_view devicePath);

}  // namespace platform::sound
