#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "gdi/rect_math.h"
#include "gdi/text_carry.h"

namespace platform::gdi {

Surface::Surface(int width, int height) {
    Resize(width, height);
}

void Surface::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    texts_.clear();
}

void Surface::AddText(TextRecord record) {
    std::erase_if(texts_, [&](const TextRecord& old) {
        return old.text == record.text && old.rect.left == record.rect.left &&
               old.rect.top == record.rect.top && old.rect.right == record.rect.right &&
               old.rect.bottom == record.rect.bottom;
    });
    texts_.push_back(std::move(record));
}

void Surface::EraseTexts(const RECT& area) {
    if (IsEmptyArea(area)) {
        return;
    }
    std::erase_if(texts_, [&](const TextRecord& text) { return MostlyCovered(text.rect, area); });
}

void Surface::CopyFrom(const Surface& source, const RECT& from, POINT to, const RECT& clip) {
    const LONG dx = to.x - from.left;
    const LONG dy = to.y - from.top;
    const RECT sourceArea = Intersection(from, RECT{0, 0, source.width_, source.height_});
    RECT target = Intersection(Moved(sourceArea, dx, dy), clip);
    target = Intersection(target, RECT{0, 0, width_, height_});
    if (IsEmptyArea(target)) {
        return;
    }
    const int rowWidth = target.right - target.left;
    // Copying within one surface may overlap (scrolling): walk rows away from the overlap.
    const bool upwards = &source == this && dy > 0;
    for (int i = 0; i < target.bottom - target.top; ++i) {
        const int y = upwards ? target.bottom - 1 - i : target.top + i;
        std::memmove(Row(y) + target.left, source.Row(y - dy) + (target.left - dx),
                     static_cast<std::size_t>(rowWidth) * sizeof(std::uint32_t));
    }
    CarryTexts(*this, source, sourceArea, Moved(sourceArea, dx, dy), target, true);
}

}  // namespace platform::gdi
