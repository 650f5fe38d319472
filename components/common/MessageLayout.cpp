/*
 * Turns one message into runs placed line by line. LayOutMessage walks the elements in order, one
 * ElementLayout per element splits its items into pictures, line feeds and words, and all of them
 * feed a single LineBuilder that gathers the current line. When a line ends, the builder sets each
 * run's vertical place and appends the runs to the layout. The layout's height is the total of its
 * lines. AnimatedPictures reads the picture runs back afterwards.
 */
#include "MessageLayout.h"

#include <algorithm>

#include "CCharItem.h"
#include "CGIFItem.h"

namespace {

class LineBuilder {
  public:
    LineBuilder(int width, MessageLayout& out) : width_(width), out_(out) {}

    int Width() const { return width_; }
    bool LineIsEmpty() const { return line_.empty(); }
    // An empty line never overflows (x_ is 0), so an item wider than the whole line still goes on
    // a line of its own instead of wrapping forever: with width 100, x_ 0 and extra 150, this
    // returns false.
    bool Overflows(int extra) const { return x_ > 0 && x_ + extra > width_; }

    void AddChar(int element, int index, int advance, int height) {
        // A run grows only with the next item of the same element in the same text run; a picture,
        // another element or a gap starts a new run, so each run's items are contiguous.
        if (line_.empty() || line_.back().picture || line_.back().element != element ||
            line_.back().first + line_.back().count != index) {
            LayoutRun run;
            run.element = element;
            run.first = index;
            // Until FinishLine, rect.top is 0 and rect.bottom holds the run's height.
            run.rect = {x_, 0, x_, height};
            line_.push_back(std::move(run));
        }
        LayoutRun& run = line_.back();
        ++run.count;
        run.advances.push_back(advance);
        run.rect.right += advance;
        x_ += advance;
    }

    void AddPicture(int element, int index, SIZE size) {
        LayoutRun run;
        run.element = element;
        run.first = index;
        run.count = 1;
        run.picture = true;
        // A picture is always a run of its own, with count 1, and its height in rect.bottom.
        run.rect = {x_, 0, x_ + size.cx, size.cy};
        line_.push_back(std::move(run));
        x_ += size.cx;
    }

    // Ends the line; a line with nothing on it (two line feeds in a row) is
    // `emptyHeight` high.
    void FinishLine(int emptyHeight) {
        // The height given here is used only for a line with no runs; a line with runs is as high
        // as its tallest run.
        int height = line_.empty() ? emptyHeight : 0;
        for (const LayoutRun& run : line_) {
            height = std::max<int>(height, run.rect.bottom);
        }
        for (LayoutRun& run : line_) {
            const int runHeight = run.rect.bottom;
            run.rect.top = top_ + (height - runHeight) / 2;
            run.rect.bottom = run.rect.top + runHeight;
            out_.runs.push_back(std::move(run));
        }
        line_.clear();
        top_ += height;
        x_ = 0;
    }

    int Top() const { return top_; }

  private:
    const int width_;
    MessageLayout& out_;
    std::vector<LayoutRun> line_;
    int x_ = 0;
    int top_ = 0;
};

// A word ends at any picture, blank, line feed or carriage return.
bool EndsWord(const CItems& items, int index) {
    if (items.GetTypeAt(index) != CItem::kCharType) {
        return true;
    }
    const WCHAR ch = items.GetCharAt(index);
    return CCharItem::IsBlank(ch) || ch == u'\n' || ch == u'\r';
}

class ElementLayout {
  public:
    ElementLayout(const CLVItemElement& element, int index, LineBuilder& line,
                  LayoutMeasure& measure)
        : element_(element),
          index_(index),
          line_(line),
          measure_(measure),
          lineHeight_(measure.LineHeight(element.font)),
          wraps_(element.wrap != 0) {}

    void Run() {
        const CItems& items = element_.items;
        const int count = items.GetCount();
        int at = 0;
        // Each branch moves `at` forward. PlaceWord is reached only on a blank or a word
        // character, and it always returns past `start`.
        while (at < count) {
            if (items.GetTypeAt(at) != CItem::kCharType) {
                PlacePicture(at++);
                continue;
            }
            const WCHAR ch = items.GetCharAt(at);
            if (ch == u'\r') {
                ++at;  // carriage returns are not shown
            } else if (ch == u'\n') {
                line_.FinishLine(lineHeight_);
                ++at;
            } else {
                at = PlaceWord(at);
            }
        }
    }

  private:
    int Advance(int at) { return measure_.CharWidth(element_.font, element_.items.GetCharAt(at)); }

    void PlacePicture(int at) {
        const auto* picture = static_cast<const CGIFItem*>(element_.items.GetAt(at));
        const SIZE size{picture->GetImage().GetWidth(), picture->GetImage().GetHeight()};
        // A picture that would cross the edge starts a new line first. It never breaks.
        if (wraps_ && line_.Overflows(size.cx)) {
            line_.FinishLine(lineHeight_);
        }
        line_.AddPicture(index_, at, size);
    }

    // Places the word at `start` and the blanks after it; returns the index after them.
    int PlaceWord(int start) {
        const CItems& items = element_.items;
        const int count = items.GetCount();
        int end = start;
        int width = 0;
        while (end < count && !EndsWord(items, end)) {
            width += Advance(end++);
        }
        // A word that does not fit moves whole to a new line. Only when it is wider than a full
        // line is it broken between characters: with a width of 100, a word 250 wide starts a new
        // line whenever the next character would cross 100.
        if (wraps_ && line_.Overflows(width)) {
            line_.FinishLine(lineHeight_);
        }
        const bool breaksInside = wraps_ && width > line_.Width();
        for (int at = start; at < end; ++at) {
            const int advance = Advance(at);
            if (breaksInside && line_.Overflows(advance)) {
                line_.FinishLine(lineHeight_);
            }
            line_.AddChar(index_, at, advance, lineHeight_);
        }
        // Blanks stay at the end of their line, even past the edge, where nobody sees them.
        while (end < count && items.GetTypeAt(end) == CItem::kCharType &&
               CCharItem::IsBlank(items.GetCharAt(end))) {
            line_.AddChar(index_, end, Advance(end), lineHeight_);
            ++end;
        }
        return end;
    }

    const CLVItemElement& element_;
    const int index_;
    LineBuilder& line_;
    LayoutMeasure& measure_;
    const int lineHeight_;
    const bool wraps_;
};

}  // namespace

MessageLayout LayOutMessage(const CLVItem& message, int width, LayoutMeasure& measure) {
    MessageLayout layout;
    // A width below 1 is taken as 1.
    LineBuilder line(std::max(width, 1), layout);
    int lastLineHeight = 0;
    for (int index = 0; index < message.GetElementCount(); ++index) {
        const CLVItemElement& element = message.GetElement(index);
        // A new line is started only when the current one holds something, so an element asking
        // for one at the very start, or after a line feed, adds no empty line.
        if (element.newLine != 0 && !line.LineIsEmpty()) {
            line.FinishLine(0);
        }
        // The element's index goes into each of its runs. AnimatedPictures and the painter use it
        // to find the items again.
        ElementLayout(element, index, line, measure).Run();
        lastLineHeight = measure.LineHeight(element.font);
    }
    // The last line is closed here, because no line feed ended it.
    if (!line.LineIsEmpty()) {
        line.FinishLine(0);
    }
    // A message without any visible item still takes one line.
    layout.height = line.Top() > 0 ? line.Top() : lastLineHeight;
    return layout;
}

// A picture run's `first` is the picture's item index. Its position is the run's top-left corner
// within the message.
std::vector<CLVAnimationPosition> AnimatedPictures(const CLVItem& message,
                                                   const MessageLayout& layout) {
    std::vector<CLVAnimationPosition> positions;
    for (const LayoutRun& run : layout.runs) {
        if (!run.picture) {
            continue;
        }
        const auto* picture =
            static_cast<const CGIFItem*>(message.GetElement(run.element).items.GetAt(run.first));
        if (picture->GetStopped() == 0 && picture->GetImage().IsAnimated()) {
            positions.push_back({run.element, run.first, {run.rect.left, run.rect.top}});
        }
    }
    return positions;
}
