#include "GifFileCache.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "FileHandle.h"
#include "GifPictureCache.h"

namespace {

// No GIF we would agree to decode comes near this; a larger file is not read at all.
constexpr DWORD kLargestFileBytes = 16u * 1024 * 1024;

// Longer than any file system's tick for write times (FAT's is two seconds).
constexpr std::uint64_t kSettledTicks = 3 * 10'000'000ull;

// Far more files than any smiley set has; beyond it the remembered stamps start afresh.
constexpr std::size_t kMostFiles = 1024;

std::optional<std::vector<BYTE>> ReadPictureFile(LPCWSTR path) {
    // Shared reading: the preload thread and the user-interface thread open the same files.
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    const std::optional<DWORD> size = file.Size();
    if (!size || *size > kLargestFileBytes) {
        return std::nullopt;
    }
    return file.ReadAll();
}

std::uint64_t TicksOf(const FILETIME& time) {
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// The host's own time as a file time. Not the program's clock: write times come from the
// host, and tests move the program's clock as they please.
std::uint64_t HostTicksNow() {
    constexpr std::uint64_t kTicksFrom1601To1970 = 116'444'736'000'000'000ull;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kTicksFrom1601To1970 +
           static_cast<std::uint64_t>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100);
}

}  // namespace

bool GifFileCache::Stamp::operator==(const Stamp& other) const {
    return sizeLow == other.sizeLow && sizeHigh == other.sizeHigh &&
           written.dwLowDateTime == other.written.dwLowDateTime &&
           written.dwHighDateTime == other.written.dwHighDateTime;
}

GifFileCache& GifFileCache::Shared() {
    // Never destroyed, like the decoded pictures it points to.
    static auto* cache = new GifFileCache;
    return *cache;
}

std::shared_ptr<const GifPicture> GifFileCache::Load(LPCWSTR path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (path == nullptr || !GetFileAttributesExW(path, GetFileExInfoStandard, &attributes) ||
        (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return nullptr;
    }
    // Taken before the read: a file that changes during the read is read again next time.
    const Stamp stamp{attributes.nFileSizeLow, attributes.nFileSizeHigh,
                      attributes.ftLastWriteTime};
    const bool settled = TicksOf(attributes.ftLastWriteTime) + kSettledTicks <= HostTicksNow();
    const std::u16string_view key(path);
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(key);
        if (found != entries_.end() && found->second.settled && found->second.stamp == stamp) {
            if (found->second.failed) {
                return nullptr;
            }
            if (auto picture = found->second.picture.lock()) {
                return picture;
            }
        }
    }
    const std::optional<std::vector<BYTE>> bytes = ReadPictureFile(path);
    if (!bytes) {
        return nullptr;
    }
    std::shared_ptr<const GifPicture> picture = GifPictureCache::Shared().Get(*bytes);
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kMostFiles) {
        entries_.clear();
    }
    entries_.insert_or_assign(std::u16string(key), Entry{stamp, settled, !picture, picture});
    return picture;
}
