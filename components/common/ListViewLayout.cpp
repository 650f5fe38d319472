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
int CListView::EstimateHeight(const CLVItem& item) {
    if (item.GetCachedSize() != 0 && item.GetLayoutWidth() == ContentWidth()) {
        return item.GetCachedSize();
    }
    int height = ContentOrigin(item).y;
    for (int index = 0; index < item.GetElementCount(); ++index) {
        const CLVItemElement& element = item.GetElement(index);
        const int textWidth = element.items.GetCount() * fonts_.AverageCharWidth(element.font);
        const int lines = element.wrap != 0 ? 1 + textWidth / ContentWidth() : 1;
        height += lines * fonts_.LineHeight(element.font);
    }
    return height;
}

MessageLayout CListView::LayOutAgain(int index) {
    CLVItem& item = items_[static_cast<std::size_t>(index)];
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
    for (const CLVItem& item : items_) {
        heights_.Append(EstimateHeight(item));
    }
}
