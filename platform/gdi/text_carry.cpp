#include "gdi/text_carry.h"

#include "gdi/rect_math.h"

namespace platform::gdi {
namespace {

LONG Scale(LONG value, LONG fromStart, LONG fromSize, LONG toStart, LONG toSize) {
    return toStart +
           static_cast<LONG>(static_cast<long long>(value - fromStart) * toSize / fromSize);
}

// A source record and where it lands, before its text is copied.
struct Landing {
    const TextRecord* record;
    RECT rect;
};

// Whether taking the records `area` covers out of `target` and adding `landed` after the
// rest would leave them as they are: the covered records are the last ones and say what
// `landed` says, in the same order. So it is when the same pixels are copied again, as a
// window does that paints a kept picture of itself.
bool EndsWithLanded(const Surface& target, const RECT& area, const std::vector<Landing>& landed) {
    const std::vector<TextRecord>& texts = target.Texts();
    if (texts.size() < landed.size()) {
        return false;
    }
    const std::size_t kept = texts.size() - landed.size();
    for (std::size_t i = 0; i < kept; ++i) {
        if (MostlyCovered(texts[i].rect, area)) {
            return false;
        }
    }
    // A landed record lies inside the area, so an old record with its rectangle is covered.
    for (std::size_t i = 0; i < landed.size(); ++i) {
        const TextRecord& old = texts[kept + i];
        if (!SameRect(old.rect, landed[i].rect) || old.color != landed[i].record->color ||
            old.text != landed[i].record->text) {
            return false;
        }
    }
    return true;
}

std::vector<TextRecord> Copies(const std::vector<Landing>& landed) {
    std::vector<TextRecord> copies;
    copies.reserve(landed.size());
    for (const Landing& landing : landed) {
        copies.push_back(TextRecord{landing.rect, landing.record->text, landing.record->color});
    }
    return copies;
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
    std::vector<Landing> landed;
    landed.reserve(source.Texts().size());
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
            landed.push_back(Landing{&text, visible});
        }
    }
    if (replace && wholeMoves && EndsWithLanded(target, area, landed)) {
        return;
    }
    // Copied before any record goes: the source may be the target.
    std::vector<TextRecord> carried = Copies(landed);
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
