#include "sound/audio_output.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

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

// How long the device stays open after a sound has ended: a burst of messages reuses it,
// and then its thread (which wakes for every buffer even in silence) ends.
constexpr auto kIdleBeforeClose = std::chrono::seconds(1);

std::chrono::milliseconds PlayingTime(const WavSound& sound) {
    const SDL_AudioSpec& format = sound.audioFormat;
    const auto bytesPerSecond = static_cast<std::int64_t>(format.freq) * format.channels *
                                (SDL_AUDIO_BITSIZE(format.format) / 8);
    return std::chrono::milliseconds(
        bytesPerSecond <= 0 ? 0 : std::int64_t{sound.length} * 1000 / bytesPerSecond);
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
        CloseAfter(PlayingTime(sound) + kIdleBeforeClose);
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
    using Clock = std::chrono::steady_clock;

    bool SameFormat(const SDL_AudioSpec& audioFormat) const {
        return device_ != 0 && audioFormat.freq == openFormat_.freq &&
               audioFormat.format == openFormat_.format &&
               audioFormat.channels == openFormat_.channels;
    }

    // Opens a device for the sound's format: on the driver used before when there is one,
    // else on the first that works, falling back to the dummy driver.
    bool Open(const SDL_AudioSpec& audioFormat) {
        if (SameFormat(audioFormat)) {
            return true;
        }
        CloseDevice();
        if (driverUp_ && OpenDevice(audioFormat)) {
            return true;
        }
        StopDriver();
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
        driverUp_ = true;
        if (!OpenDevice(audioFormat)) {
            StopDriver();
            return false;
        }
        return true;
    }

    bool OpenDevice(const SDL_AudioSpec& audioFormat) {
        SDL_AudioSpec wanted = audioFormat;
        wanted.samples = ShortBuffer(audioFormat.freq);
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ != 0) {
            openFormat_ = audioFormat;
        }
        return device_ != 0;
    }

    void CloseDevice() {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
        }
    }

    void StopDriver() {
        if (driverUp_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            driverUp_ = false;
        }
    }

    // With the lock held: the device closes once `idle` has passed without a new sound.
    void CloseAfter(std::chrono::milliseconds idle) {
        closeDue_ = Clock::now() + idle;
        if (!closer_.joinable()) {
            closer_ = std::thread([this] { CloseWhenIdle(); });
        }
        closeDueMoved_.notify_one();
    }

    // The closer's thread: asleep until a close is due. The driver stays up, so that the next
    // sound only opens a device again.
    void CloseWhenIdle() {
        std::unique_lock lock(SdlLock());
        for (;;) {
            if (!closeDue_) {
                closeDueMoved_.wait(lock);
                continue;
            }
            if (Clock::now() < *closeDue_) {
                closeDueMoved_.wait_until(lock, *closeDue_);
                continue;
            }
            if (device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0) {
                closeDue_ = Clock::now() + kIdleBeforeClose;  // a waiting Play is still playing
                continue;
            }
            closeDue_.reset();
            CloseDevice();
        }
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec openFormat_{};
    bool driverUp_ = false;
    std::optional<Clock::time_point> closeDue_;
    std::condition_variable closeDueMoved_;
    std::thread closer_;
};

// Never destroyed: closing the device waits for the audio thread to end its round, and at
// the end of the program nothing needs the device closed; the process end stops the
// threads.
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
