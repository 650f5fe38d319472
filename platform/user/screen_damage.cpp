/*
 * Keeps screen damage as at most four rectangles. Each added area absorbs every stored rectangle
 * it overlaps or touches, and a fifth collapses them all into one bounding box. Whole-screen
 * damage outranks the list until Clear resets both.
 */
#include "user/screen_damage.h"

#include "gdi/rect_math.h"

namespace platform::user {

namespace {

constexpr std::size_t kMostAreas = 4;

// Uses <= so that rectangles sharing an edge merge: a right of 10 and a left of 10 count as
// touching.
bool OverlapsOrTouches(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void ScreenDamage::Add(const RECT& area) {
    // After whole-screen damage, single areas add nothing until Clear.
    if (whole_ || gdi::IsEmptyArea(area)) {
        return;
    }
    RECT merged = area;
    // A merged rectangle may reach others it did not touch before: merge until none does.
    for (auto it = areas_.begin(); it != areas_.end();) {
        if (OverlapsOrTouches(*it, merged)) {
            merged = gdi::Union(*it, merged);
            // erase invalidates `it`, so the scan restarts from the beginning.
            areas_.erase(it);
            it = areas_.begin();
        } else {
            ++it;
        }
    }
    areas_.push_back(merged);
    if (areas_.size() > kMostAreas) {
        RECT box = areas_.front();
        for (const RECT& each : areas_) {
            box = gdi::Union(box, each);
        }
        areas_.assign(1, box);
    }
}

void ScreenDamage::Clear() {
    whole_ = false;
    areas_.clear();
}

}  // namespace platform::user
