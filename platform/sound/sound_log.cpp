#include "sound/sound_log.h"

#include <algorithm>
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
    std::size_t total = 0;  // recorded in all, `played` being the newest of them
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
    TheLog().total = 0;
}

void UseAudioDevice() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().headless = false;
}

std::vector<std::u16string> PlayedFiles() {
    std::lock_guard lock(TheLog().mutex);
    return {TheLog().played.begin(), TheLog().played.end()};
}

PlayedLater PlayedFilesAfter(std::size_t played) {
    std::lock_guard lock(TheLog().mutex);
    const Log& log = TheLog();
    const std::size_t firstKept = log.total - log.played.size();
    const std::size_t from = std::min(std::max(played, firstKept) - firstKept, log.played.size());
    return {{log.played.begin() + static_cast<std::ptrdiff_t>(from), log.played.end()}, log.total};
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
    ++TheLog().total;
    return true;
}

}  // namespace platform::sound
