#include "sound/sound_log.h"

#include <mutex>

namespace platform::sound {
namespace {

struct Log {
    std::mutex mutex;
    bool headless = false;
    std::vector<std::u16string> played;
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
    return TheLog().played;
}

bool RecordIfHeadless(std::u16string_view devicePath) {
    std::lock_guard lock(TheLog().mutex);
    if (!TheLog().headless) {
        return false;
    }
    TheLog().played.emplace_back(devicePath);
    return true;
}

}  // namespace platform::sound
