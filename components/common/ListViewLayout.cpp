// Heights of the messages: estimated until a message is laid out, exact afterwards.
#include <algorithm>

#include "CListView.h"
#include "WidgetMetrics.h"

namespace {

// Space around the text, and above a message that asks for a gap (96-dpi pixels).
constexpr int kMargin = 2;
constexpr int kGap = 3;

}  // namespace

void CListView::MeasureSpacing() {
    margin_ = ScaleForScreen(kMargin);
    gap_ = ScaleForScreen(kGap);
}

int CListView::ContentWidth() const {
    return std::max(clientWidth_ - 2 * margin_, 1);
}

POINT CListView::ContentOrigin(const CLVItem& item) const {
    return {margin_, item.GetGap() != 0 ? gap_ : 0};
}

// One line per element, more for text longer than a line: close enough for a scroll bar
// until the message is shown.
int CListView::EstimateHeight(int index) {
    const CLVItem& item = items_[static_cast<std::size_t>(index)];
    if (item.GetCachedSize() != 0 && item.GetLayoutWidth() == ContentWidth()) {
        return item.GetCachedSize();
    }
    int height = ContentOrigin(item).y;
    if (item.GetElementCount() == 0) {
        if (SourceRun* run = RunOf(index)) {
            return height + EstimateOutline(*run, run->source->Outline(index - run->first));
        }
    }
    for (int element = 0; element < item.GetElementCount(); ++element) {
        const CLVItemElement& shown = item.GetElement(element);
        height += EstimateLines(fonts_.MetricsOf(shown.font), shown.items.GetCount(), shown.wrap);
    }
    return height;
}

int CListView::EstimateLines(const ListFonts::Metrics& metrics, int length, int wrap) const {
    const int lines = wrap != 0 ? 1 + length * metrics.averageCharWidth / ContentWidth() : 1;
    return lines * metrics.lineHeight;
}

// The elements of a message not made yet, in the fonts it will be made with.
int CListView::EstimateOutline(SourceRun& run, const CLVItemOutline& outline) {
    int height = 0;
    const int count = std::clamp(outline.elementCount, 0, CLVItemOutline::kMaxElements);
    for (int element = 0; element < count; ++element) {
        const CLVItemOutline::Element& part = outline.elements[static_cast<std::size_t>(element)];
        if (part.font == nullptr) {
            continue;
        }
        if (part.font != run.measuredFont) {
            LOGFONTW font = *part.font;
            if (run.followsLineFont) {
                FollowLineFont(font);
            }
            run.measured = fonts_.MetricsOf(font);
            run.measuredFont = part.font;
        }
        height += EstimateLines(run.measured, part.length, part.wrap);
    }
    return height;
}

MessageLayout CListView::LayOutAgain(int index) {
    CLVItem& item = Item(index);
    const MessageLayout layout = LayOutMessage(item, ContentWidth(), fonts_);
    const POINT origin = ContentOrigin(item);
    std::vector<CLVAnimationPosition> positions = AnimatedPictures(item, layout);
    for (CLVAnimationPosition& position : positions) {
        position.at.x += origin.x;
        position.at.y += origin.y;
    }
    item.SetLayout(ContentWidth(), origin.y + layout.height, std::move(positions));
    if (heights_.Height(index) != item.GetCachedSize()) {
        heights_.Set(index, item.GetCachedSize());
    }
    return layout;
}

int CListView::LayOut(int index) {
    CLVItem& item = items_[static_cast<std::size_t>(index)];
    if (item.GetCachedSize() == 0 || item.GetLayoutWidth() != ContentWidth()) {
        LayOutAgain(index);
    } else if (heights_.Height(index) != item.GetCachedSize()) {
        heights_.Set(index, item.GetCachedSize());
    }
    return item.GetCachedSize();
}

void CListView::ForgetAllLayouts() {
    heights_.Clear();
    heights_.Reserve(GetItemCount());
    for (int index = 0; index < GetItemCount(); ++index) {
        heights_.Append(EstimateHeight(index));
    }
}
