#include "sound/sound_log.h"

#include <deque>
#include <mutex>

namespace platform::sound {
namespace {

// A program that runs headless for ever (a sound for every received message) must not
// grow its memory with the record: the oldest entries go.
constexpr std::size_t kMostRecorded = 1000;

struct Log {
    std::mutex mutex;
    bool headless = false;
    std::deque<std::u16string> played;
};

Log& TheLog() {
    static auto* const log = new Log;  // never destroyed: threads may use it during exit
    return *log;
}

}  // namespace

void UseHeadless() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().headless = true;
    TheLog().played.clear();
}

void UseAudioDevice() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().headless = false;
}

std::vector<std::u16string> PlayedFiles() {
    std::lock_guard lock(TheLog().mutex);
    return {TheLog().played.begin(), TheLog().played.end()};
}

bool RecordIfHeadless(std::u16string_view devicePath) {
    std::lock_guard lock(TheLog().mutex);
    if (!TheLog().headless) {
        return false;
    }
    if (TheLog().played.size() == kMostRecorded) {
        TheLog().played.pop_front();
    }
    TheLog().played.emplace_back(devicePath);
    return true;
}

}  // namespace platform::sound
