/*
 * Decodes each distinct byte sequence once. Get holds the lock only to look up an entry, or to
 * reserve one with a shared future. It decodes outside the lock, then records the size and evicts
 * over budget before keeping its promise. Threads that found a reserved entry wait on its future
 * and get the same picture, or null when decoding failed.
 */
#include "GifPictureCache.h"

#include <algorithm>

#include "GifDecoder.h"

namespace {

// Room for every smiley set many times over, and for a few large pictures.
constexpr std::size_t kSharedBudgetBytes = 32u * 1024 * 1024;

}  // namespace

GifPictureCache::GifPictureCache(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

GifPictureCache& GifPictureCache::Shared() {
    // Never destroyed: images held by static objects may still draw while the process
    // ends, and their bitmaps must outlive them.
    static auto* cache = new GifPictureCache(kSharedBudgetBytes);
    return *cache;
}

int GifPictureCache::DecodeCount() const {
    std::lock_guard lock(mutex_);
    return decodeCount_;
}

std::shared_ptr<const GifPicture> GifPictureCache::Get(const std::vector<std::uint8_t>& fileBytes) {
    // The key is a full copy of the file's bytes.
    std::string key(fileBytes.begin(), fileBytes.end());
    std::promise<PicturePointer> decoded;
    std::shared_future<PicturePointer> known;
    {
        std::lock_guard lock(mutex_);
        auto found = entries_.find(key);
        if (found != entries_.end()) {
            found->second.lastUse = ++useCounter_;
            known = found->second.picture;
        } else {
            // The reserved entry has decodedBytes 0, which marks it as still being decoded.
            entries_.emplace(key, Entry{decoded.get_future().share(), 0, ++useCounter_});
            ++decodeCount_;
        }
    }
    if (known.valid()) {
        // Another thread may still be decoding it: wait outside the lock.
        return known.get();
    }
    std::optional<GifAnimation> animation = DecodeGif(fileBytes);
    PicturePointer picture =
        animation ? std::make_shared<const GifPicture>(std::move(*animation)) : nullptr;
    {
        std::lock_guard lock(mutex_);
        auto entry = entries_.find(key);
        if (!picture) {
            // A failed decode leaves no entry, so the next Get decodes again; the waiters still
            // get null through the promise.
            entries_.erase(entry);
        } else {
            entry->second.decodedBytes =
                std::max<std::size_t>(picture->Animation().DecodedBytes(), 1);
            decodedBytes_ += entry->second.decodedBytes;
            // The new picture itself may be forgotten here, but the caller still gets it.
            ForgetOldestBeyondBudget();
        }
    }
    decoded.set_value(picture);
    return picture;
}

void GifPictureCache::ForgetOldestBeyondBudget() {
    while (decodedBytes_ > budgetBytes_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // Entries still being decoded are never evicted; when only those remain, the loop
            // stops even though the budget is exceeded.
            const bool decodedAlready = it->second.decodedBytes != 0;
            if (decodedAlready &&
                (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse)) {
                oldest = it;
            }
        }
        if (oldest == entries_.end()) {
            return;
        }
        decodedBytes_ -= oldest->second.decodedBytes;
        entries_.erase(oldest);
    }
}
