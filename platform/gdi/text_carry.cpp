#include "gdi/text_carry.h"

#include "gdi/rect_math.h"

namespace platform::gdi {
namespace {

LONG Scale(LONG value, LONG fromStart, LONG fromSize, LONG toStart, LONG toSize) {
    return toStart +
           static_cast<LONG>(static_cast<long long>(value - fromStart) * toSize / fromSize);
}

}  // namespace

void CarryTexts(Surface& target, const Surface& source, const RECT& from, const RECT& to,
                const RECT& area, bool replace) {
    const LONG fromWidth = from.right - from.left;
    const LONG fromHeight = from.bottom - from.top;
    if (IsEmptyArea(area) || fromWidth <= 0 || fromHeight <= 0) {
        return;
    }
    const LONG toWidth = to.right - to.left;
    const LONG toHeight = to.bottom - to.top;
    std::vector<TextRecord> carried;
    carried.reserve(source.Texts().size());
    for (const TextRecord& text : source.Texts()) {
        if (!CentreInside(text.rect, from)) {
            continue;
        }
        const RECT mapped{Scale(text.rect.left, from.left, fromWidth, to.left, toWidth),
                          Scale(text.rect.top, from.top, fromHeight, to.top, toHeight),
                          Scale(text.rect.right, from.left, fromWidth, to.left, toWidth),
                          Scale(text.rect.bottom, from.top, fromHeight, to.top, toHeight)};
        const RECT visible = Intersection(mapped, area);
        if (!IsEmptyArea(visible)) {
            carried.push_back(TextRecord{visible, text.text, text.color});
        }
    }
    if (replace) {
        target.EraseTexts(area);
    }
    for (TextRecord& text : carried) {
        target.AddText(std::move(text));
    }
}

}  // namespace platform::gdi
