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
    // Most copies keep the size: the records only move.
    const bool moved = toWidth == fromWidth && toHeight == fromHeight;
    bool wholeMoves = moved;  // every record carried moved whole, none scaled or cut
    std::vector<TextRecord> carried;
    carried.reserve(source.Texts().size());
    for (const TextRecord& text : source.Texts()) {
        if (!CentreInside(text.rect, from)) {
            continue;
        }
        const RECT mapped =
            moved ? Moved(text.rect, to.left - from.left, to.top - from.top)
                  : RECT{Scale(text.rect.left, from.left, fromWidth, to.left, toWidth),
                         Scale(text.rect.top, from.top, fromHeight, to.top, toHeight),
                         Scale(text.rect.right, from.left, fromWidth, to.left, toWidth),
                         Scale(text.rect.bottom, from.top, fromHeight, to.top, toHeight)};
        const RECT visible = Intersection(mapped, area);
        if (!IsEmptyArea(visible)) {
            wholeMoves = wholeMoves && SameRect(visible, mapped);
            carried.push_back(TextRecord{visible, text.text, text.color});
        }
    }
    if (replace) {
        target.EraseTexts(area);
        if (wholeMoves) {
            // The source holds no two equal records, so neither do the moved ones, and each
            // lies inside the area whose records just went.
            target.AddDistinctTexts(std::move(carried));
            return;
        }
    }
    for (TextRecord& text : carried) {
        target.AddText(std::move(text));
    }
}

}  // namespace platform::gdi
