#include "sound/sound_log.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform::sound {
namespace {

// A program that runs headless for ever (a sound for every received message) must not
// grow its memory with the record: the oldest entries go.
constexpr std::size_t kMostRecorded = 1000;

// The same few files are played over and over: each path is kept once, and the record
// holds positions in the list of paths.
struct Log {
    std::mutex mutex;
    bool headless = false;
    std::vector<std::u16string> files;
    std::deque<std::uint32_t> played;  // positions in `files`
    std::size_t total = 0;             // recorded in all, `played` being the newest of them

    void Clear() {
        files.clear();
        played.clear();
        total = 0;
    }

    std::uint32_t PositionOf(std::u16string_view file) {
        const auto found = std::find(files.begin(), files.end(), file);
        if (found != files.end()) {
            return static_cast<std::uint32_t>(found - files.begin());
        }
        if (files.size() >= 2 * kMostRecorded) {
            DropUnplayedFiles();
        }
        files.emplace_back(file);
        return static_cast<std::uint32_t>(files.size() - 1);
    }

    // Keeps only the paths the record still names, so that many different files played
    // over a long run do not pile up either.
    void DropUnplayedFiles() {
        std::vector<std::u16string> kept;
        std::vector<std::uint32_t> moved(files.size(), UINT32_MAX);
        for (std::uint32_t& position : played) {
            if (moved[position] == UINT32_MAX) {
                moved[position] = static_cast<std::uint32_t>(kept.size());
                kept.push_back(std::move(files[position]));
            }
            position = moved[position];
        }
        files = std::move(kept);
    }
};

Log& TheLog() {
    static auto* const log = new Log;  // never destroyed: threads may use it during exit
    return *log;
}

}  // namespace

void UseHeadless() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().headless = true;
    TheLog().Clear();
}

void UseAudioDevice() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().headless = false;
}

std::vector<std::u16string> PlayedFiles() {
    std::vector<std::u16string> files;
    VisitPlayedAfter(0, [&files](std::u16string_view file) { files.emplace_back(file); });
    return files;
}

std::size_t VisitPlayedAfter(std::size_t played,
                             const std::function<void(std::u16string_view)>& visit) {
    std::lock_guard lock(TheLog().mutex);
    const Log& log = TheLog();
    const std::size_t firstKept = log.total - log.played.size();
    const std::size_t from = std::min(std::max(played, firstKept) - firstKept, log.played.size());
    for (auto at = log.played.begin() + static_cast<std::ptrdiff_t>(from); at != log.played.end();
         ++at) {
        visit(log.files[*at]);
    }
    return log.total;
}

bool RecordIfHeadless(std::u16string_view devicePath) {
    std::lock_guard lock(TheLog().mutex);
    Log& log = TheLog();
    if (!log.headless) {
        return false;
    }
    if (log.played.size() == kMostRecorded) {
        log.played.pop_front();
    }
    log.played.push_back(log.PositionOf(devicePath));
    ++log.total;
    return true;
}

}  // namespace platform::sound
