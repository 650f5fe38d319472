/*
 * Keeps a surface's pixel buffer and its list of text records together. textReach_ bounds every
 * record, grown by one pixel each side, and lets EraseTexts skip areas that touch no record.
 * textsVersion_ increases on any change to the list. Resize discards pixels and texts and takes a
 * new identity. Copies place pixels and texts separately, and both use PlaceCopy so they land in
 * the same spot.
 */
#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "gdi/rect_math.h"
#include "gdi/text_carry.h"

namespace platform::gdi {
namespace {

// The extra pixel keeps a zero-size record's reach non-empty, since Union ignores empty
// rectangles. For example, {5,5,5,5} becomes {4,4,6,6}.
RECT ReachOf(const RECT& record) {
    const RECT r = Normalized(record);
    return RECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

}  // namespace

Surface::Surface(int width, int height) {
    Resize(width, height);
}

// Negative sizes clamp to 0. The size_t cast keeps width × height from overflowing int before the
// buffer is reallocated.
void Surface::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    identity_ = Serial();
    pixels_ = decltype(pixels_)(static_cast<std::size_t>(width_) * height_);
    texts_.clear();
    textReach_ = RECT{};
    ++textsVersion_;
}

void Surface::AddText(TextRecord record) {
    // The rectangle first: it tells most records apart without comparing their strings.
    std::erase_if(texts_, [&](const TextRecord& old) {
        return SameRect(old.rect, record.rect) && old.text == record.text;
    });
    textReach_ = Union(textReach_, ReachOf(record.rect));
    texts_.push_back(std::move(record));
    ++textsVersion_;
}

// No duplicate check is made, and the batch bumps the version once. An empty batch leaves the
// version untouched.
void Surface::AddDistinctTexts(std::vector<TextRecord> records) {
    if (records.empty()) {
        return;
    }
    ++textsVersion_;
    for (TextRecord& record : records) {
        textReach_ = Union(textReach_, ReachOf(record.rect));
        texts_.push_back(std::move(record));
    }
}

void Surface::EraseTexts(const RECT& area) {
    // A record the area covers half of meets it, and so does its reach.
    if (IsEmptyArea(Intersection(area, textReach_))) {
        return;
    }
    // The predicate rebuilds the reach from the records it keeps, so after the call the reach
    // bounds only the survivors.
    textReach_ = RECT{};
    const auto erased = std::erase_if(texts_, [&](const TextRecord& text) {
        if (MostlyCovered(text.rect, area)) {
            return true;
        }
        textReach_ = Union(textReach_, ReachOf(text.rect));
        return false;
    });
    // An erase that removed nothing leaves the version as it was.
    if (erased > 0) {
        ++textsVersion_;
    }
}

// One atomic counter, starting at 1, serves every surface, so concurrent callers still get
// distinct numbers.
std::uint64_t Surface::Serial::Next() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The source rect is cut to the source bounds, shifted by to − from's corner, then cut to clip and
// this surface. For example, from {−2,0,4,4} on an 8×8 source with to (10,10) gives sourceArea
// {0,0,4,4} and target {12,10,16,14} before clipping.
Surface::Placement Surface::PlaceCopy(const Surface& source, const RECT& from, POINT to,
                                      const RECT& clip) const {
    const RECT sourceArea = Intersection(from, RECT{0, 0, source.width_, source.height_});
    const RECT target =
        Intersection(Intersection(Moved(sourceArea, to.x - from.left, to.y - from.top), clip),
                     RECT{0, 0, width_, height_});
    return Placement{sourceArea, target};
}

void Surface::CopyFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip) {
    CopyPixelsFrom(source, from, to, clip);
    CopyTextsFrom(source, from, to, clip);
}

void Surface::CopyPixelsFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip) {
    const LONG dx = to.x - from.left;
    const LONG dy = to.y - from.top;
    const RECT target = PlaceCopy(source, from, to, clip).target;
    if (IsEmptyArea(target)) {
        return;
    }
    const int rowWidth = target.right - target.left;
    // Copying within one surface may overlap (scrolling): walk rows away from the overlap.
    const bool upwards = &source == this && dy > 0;
    for (int i = 0; i < target.bottom - target.top; ++i) {
        const int y = upwards ? target.bottom - 1 - i : target.top + i;
        // The destination pixel (x, y) reads the source at (x − dx, y − dy).
        std::memmove(Row(y) + target.left, source.Row(y - dy) + (target.left - dx),
                     static_cast<std::size_t>(rowWidth) * sizeof(std::uint32_t));
    }
}

void Surface::CopyTextsFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip) {
    const auto [sourceArea, target] = PlaceCopy(source, from, to, clip);
    if (IsEmptyArea(target)) {
        return;
    }
    CarryTexts(*this, source, sourceArea, Moved(sourceArea, to.x - from.left, to.y - from.top),
               target, true);
}

}  // namespace platform::gdi
