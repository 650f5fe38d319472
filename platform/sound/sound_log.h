// Headless sound: tests record what would have played instead of opening an audio device.
#pragma once

#include <cstddef>
#include <functional>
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

// Calls `visit` with each device path played after the first `played` since UseHeadless,
// oldest first, so that a reader who saw `played` of them sees each later one once, however
// many the record let go; returns how many were played since UseHeadless, kept or not.
// `visit` runs with the record locked and must not play a sound.
std::size_t VisitPlayedAfter(std::size_t played,
                             const std::function<void(std::u16string_view)>& visit);

// When headless, records `devicePath` as played and returns true; otherwise returns false,
// and the caller plays the sound. One look at the mode, so a switch cannot come in between.
bool RecordIfHeadless(std::u16string_view devicePath);

}  // namespace platform::sound
