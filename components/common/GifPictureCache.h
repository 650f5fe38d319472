// The pictures decoded so far, keyed by the file's bytes: every smiley occurrence loads its
// file again, and the same bytes must not be decoded twice. A file changed on the device
// has new bytes, so it is never shown from a stale entry. Safe on several threads; two
// threads asking for the same new picture decode it once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "GifPicture.h"

class GifPictureCache {
  public:
    // Keeps decoded pictures up to `budgetBytes` of frame pixels; beyond that the least
    // recently used ones are forgotten (their users keep them alive).
    explicit GifPictureCache(std::size_t budgetBytes);

    // The process's cache; it lives until the process ends.
    static GifPictureCache& Shared();

    // The picture these file bytes decode to, or null when they are no GIF we can show.
    std::shared_ptr<const GifPicture> Get(const std::vector<std::uint8_t>& fileBytes);

    // Pictures decoded since the cache was made (a re-load that shares adds nothing).
    int DecodeCount() const;

  private:
    using PicturePointer = std::shared_ptr<const GifPicture>;
    struct Entry {
        std::shared_future<PicturePointer> picture;
        std::size_t decodedBytes = 0;  // 0 while the picture is being decoded
        std::uint64_t lastUse = 0;
    };

    void ForgetOldestBeyondBudget();  // the caller holds mutex_

    const std::size_t budgetBytes_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t decodedBytes_ = 0;
    std::uint64_t useCounter_ = 0;
    int decodeCount_ = 0;
};
