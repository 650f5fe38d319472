// Heights of the messages: estimated until a message is laid out, exact afterwards.
#include <algorithm>

#include "CListView.h"
#include "WidgetMetrics.h"

namespace {

// Space around the text, and above a message that asks for a gap (96-dpi pixels).
constexpr int kMargin = 2;
constexpr int kGap = 3;

// Outlines a list takes of a new source's messages nearest its end at once, enough for
// their average to stand for the others; then in each idle step, a fraction of a
// millisecond.
constexpr int kOutlinesAtOnce = 1024;
constexpr int kOutlinesPerIdleStep = 4096;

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
    if (item.GetElementCount() == 0) {
        if (SourceRun* run = RunOf(index)) {
            return EstimateOutline(*run, run->source->Outline(index - run->first));
        }
    }
    int height = ContentOrigin(item).y;
    for (int element = 0; element < item.GetElementCount(); ++element) {
        const CLVItemElement& shown = item.GetElement(element);
        height += EstimateLines(fonts_.MetricsOf(shown.font), shown.items.GetCount(), shown.wrap,
                                ContentWidth());
    }
    return height;
}

int CListView::EstimateLines(const ListFonts::Metrics& metrics, int length, int wrap,
                             int width) const {
    const int lines = wrap != 0 ? 1 + length * metrics.averageCharWidth / width : 1;
    return lines * metrics.lineHeight;
}

// A message not made yet, in the fonts it will be made with, at the width its run was
// estimated at.
int CListView::EstimateOutline(SourceRun& run, const CLVItemOutline& outline) {
    int height = outline.gap != 0 ? gap_ : 0;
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
        height += EstimateLines(run.measured, part.length, part.wrap, run.estimateWidth);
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
    SetHeight(index, item.GetCachedSize());
    return layout;
}

int CListView::LayOut(int index) {
    CLVItem& item = items_[static_cast<std::size_t>(index)];
    if (item.GetCachedSize() == 0 || item.GetLayoutWidth() != ContentWidth()) {
        LayOutAgain(index);
    } else if (heights_.Height(index) != item.GetCachedSize()) {
        SetHeight(index, item.GetCachedSize());
    }
    return item.GetCachedSize();
}

void CListView::SetHeight(int index, int height) {
    if (heights_.Height(index) != height) {
        heights_.Set(index, height);
    }
    SourceRun* run = RunOf(index);
    if (run != nullptr && index - run->first < run->averaged) {
        run->settled.resize(static_cast<std::size_t>(run->averaged));
        run->settled[static_cast<std::size_t>(index - run->first)] = true;
    }
}

void CListView::EstimateNewRun(SourceRun& run) {
    run.estimateWidth = ContentWidth();
    const int outlined = std::min(run.count, kOutlinesAtOnce);
    std::vector<int> estimates(static_cast<std::size_t>(outlined));
    std::int64_t sum = 0;
    for (int at = 0; at < outlined; ++at) {
        const int index = run.count - outlined + at;
        estimates[static_cast<std::size_t>(at)] = EstimateOutline(run, run.source->Outline(index));
        sum += estimates[static_cast<std::size_t>(at)];
    }
    run.averaged = run.count - outlined;
    const int average = static_cast<int>(sum / outlined);
    heights_.Reserve(run.first + run.count);
    heights_.AppendMany(run.averaged, average);
    for (const int estimate : estimates) {
        heights_.Append(estimate);
    }
    StartEstimating();
}

bool CListView::EstimatesPending() const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [](const SourceRun& run) { return run.averaged > 0; });
}

// The runs nearest the end go first, as a list opens at its end.
void CListView::EstimateSomeMore() {
    const auto run = std::find_if(runs_.rbegin(), runs_.rend(),
                                  [](const SourceRun& each) { return each.averaged > 0; });
    if (run == runs_.rend()) {
        StopEstimating();
        return;
    }
    const int end = run->averaged;
    const int begin = std::max(end - kOutlinesPerIdleStep, 0);
    for (int at = end - 1; at >= begin; --at) {
        if (run->settled.empty() || !run->settled[static_cast<std::size_t>(at)]) {
            heights_.Set(run->first + at, EstimateHeight(run->first + at));
        }
    }
    run->averaged = begin;
    run->settled.resize(static_cast<std::size_t>(begin));
    ScrollBarChanged();
    if (!EstimatesPending()) {
        StopEstimating();
    }
}

// Every message is estimated anew, at the width now.
void CListView::ForgetAllLayouts() {
    StopEstimating();
    for (SourceRun& run : runs_) {
        run.estimateWidth = ContentWidth();
        run.averaged = 0;
        run.settled.clear();
    }
    heights_.Clear();
    heights_.Reserve(GetItemCount());
    for (int index = 0; index < GetItemCount(); ++index) {
        heights_.Append(EstimateHeight(index));
    }
}
