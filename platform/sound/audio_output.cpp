#include "sound/audio_output.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "sound/sdl_lock.h"

namespace platform::sound {
namespace {

// True when nothing could play sound here: no sound cards and no sound-server socket.
// Trying ALSA then only fills stderr with "cannot find card" lines.
bool NoAudioAnywhere() {
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) {
        return false;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return !std::getenv("PULSE_SERVER") &&
           !(runtime &&
             (std::filesystem::exists(std::filesystem::path(runtime) / "pulse/native", error) ||
              std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error)));
}

// The audio thread sleeps for one buffer between its rounds, and closing the device waits
// for the round to end: with the 4096 samples a WAV file asks for, a switch to a sound of
// another format waited for up to a third of a second. About 20 ms of sound per buffer
// keeps that short and still keeps the device fed.
Uint16 ShortBuffer(int frequency) {
    Uint16 samples = 64;
    while (samples * 2 <= frequency / 50 && samples < 4096) {
        samples = static_cast<Uint16>(samples * 2);
    }
    return samples;
}

class Output {
  public:
    bool IsOpen() {
        std::lock_guard lock(SdlLock());
        return device_ != 0;
    }

    void Play(const WavSound& sound, bool wait) {
        std::unique_lock lock(SdlLock());
        if (!Open(sound.audioFormat)) {
            return;
        }
        SDL_ClearQueuedAudio(device_);
        SDL_QueueAudio(device_, sound.samples.get(), sound.length);
        SDL_PauseAudioDevice(device_, 0);
        while (wait && SDL_GetQueuedAudioSize(device_) > 0) {
            lock.unlock();  // others may load or stop meanwhile
            SDL_Delay(10);
            lock.lock();
            if (device_ == 0) {
                return;
            }
        }
    }

    void Stop() {
        std::lock_guard lock(SdlLock());
        if (device_ != 0) {
            SDL_ClearQueuedAudio(device_);
        }
    }

  private:
    bool SameFormat(const SDL_AudioSpec& audioFormat) const {
        return device_ != 0 && audioFormat.freq == openFormat_.freq &&
               audioFormat.format == openFormat_.format &&
               audioFormat.channels == openFormat_.channels;
    }

    // Opens a device for the sound's format, falling back to the dummy driver.
    bool Open(const SDL_AudioSpec& audioFormat) {
        if (SameFormat(audioFormat)) {
            return true;
        }
        Close();
        const bool chooseDummy = !std::getenv("SDL_AUDIODRIVER") && NoAudioAnywhere();
        if (chooseDummy || !TryOpen(audioFormat, nullptr)) {
            TryOpen(audioFormat, "dummy");
        }
        return device_ != 0;
    }

    bool TryOpen(const SDL_AudioSpec& audioFormat, const char* driver) {
        if (driver) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        SDL_AudioSpec wanted = audioFormat;
        wanted.samples = ShortBuffer(audioFormat.freq);
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        openFormat_ = audioFormat;
        return true;
    }

    void Close() {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device_ = 0;
        }
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec openFormat_{};
};

// Never destroyed: closing the device waits for the audio thread to end its round, and at
// the end of the program nothing needs the device closed; the process end stops the thread.
Output& TheOutput() {
    static auto* const output = new Output;
    return *output;
}

}  // namespace

void Play(const WavSound& sound, bool wait) {
    TheOutput().Play(sound, wait);
}

void Stop() {
    TheOutput().Stop();
}

bool AudioDeviceOpen() {
    return TheOutput().IsOpen();
}

}  // namespace platform::sound
