/*
 * Keeps decoded WAV sounds in memory keyed by host path, each with a stamp of device, inode, size
 * and modification time read by stat. CachedWav stats the file before taking the cache mutex,
 * returns the kept sound when the stamp still matches, and otherwise decodes the file again with
 * LoadWav and stores it. A missing, non-regular or undecodable file also drops its entry, so a
 * later good file is always decoded afresh.
 */
#include "sound/sound_cache.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace platform::sound {

namespace {

// When a new sound would make the map larger than this, every entry is dropped at once rather than
// one being chosen to go.
constexpr std::size_t kMaxSounds = 16;

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct Decoded {
    FileStamp stamp;
    WavSound sound;
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, Decoded, std::less<>> sounds;
};

Cache& TheCache() {
    static auto* const cache = new Cache;  // never destroyed: threads may play during exit
    return *cache;
}

std::optional<FileStamp> StampOf(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    // Device and inode tell a replaced file from the old one even when its size and modification
    // time are the same.
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

}  // namespace

std::optional<WavSound> CachedWav(const std::string& file) {
    Cache& cache = TheCache();
    const auto stamp = StampOf(file);
    std::lock_guard lock(cache.mutex);
    if (!stamp) {
        cache.sounds.erase(file);
        return std::nullopt;
    }
    if (const auto found = cache.sounds.find(file);
        found != cache.sounds.end() && found->second.stamp == *stamp) {
        // The copy shares the decoded samples through the shared_ptr, so no bytes are duplicated.
        return found->second.sound;
    }
    auto sound = LoadWav(std::filesystem::path(file));
    if (!sound) {
        cache.sounds.erase(file);
        return std::nullopt;
    }
    if (cache.sounds.size() >= kMaxSounds) {
        cache.sounds.clear();
    }
    cache.sounds.insert_or_assign(file, Decoded{*stamp, *sound});
    return sound;
}

}  // namespace platform::sound
