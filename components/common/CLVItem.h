// One message of a CListView: elements of rich text, each with its font and colour, and
// what the list view keeps about how it last showed the message.
#pragma once

#include <memory>
#include <vector>

#include "CItems.h"
#include "win32/gdi.h"

struct CLVItemElement {
    CItems items;
    LOGFONTW font{};
    COLORREF color = 0;
    // Nonzero: the element starts on a line of its own; zero: it follows the element
    // before on the same line (a header and its message body wrap together).
    int newLine = 0;
    // Zero: the element's lines break only at line feeds and are cut at the right edge.
    int wrap = 1;
};

// Where a picture that animates sits in its message, so that a new frame redraws only it.
struct CLVAnimationPosition {
    int element = 0;
    int item = 0;
    POINT at{0, 0};  // top-left corner in the message
};

class CLVItem {
  public:
    CLVItem() = default;
    // A copy has the elements and the layout, but no bitmap: the bitmap belongs to the
    // list view that drew it.
    CLVItem(const CLVItem& other);
    CLVItem& operator=(const CLVItem& other);
    CLVItem(CLVItem&& other) noexcept = default;
    CLVItem& operator=(CLVItem&& other) noexcept = default;
    ~CLVItem() = default;

    void AddElement(CLVItemElement element);
    int GetElementCount() const {
        return shown_ != nullptr ? static_cast<int>(shown_->elements.size()) : 0;
    }
    CLVItemElement& GetElement(int index) {
        return shown_->elements[static_cast<std::size_t>(index)];
    }
    const CLVItemElement& GetElement(int index) const {
        return shown_->elements[static_cast<std::size_t>(index)];
    }

    // Nonzero leaves a small gap between this message and the one above it.
    int GetGap() const { return shown_ != nullptr ? shown_->gap : 1; }
    void SetGap(int gap) { MadeShown().gap = gap; }

    // Height in pixels of the message as last laid out; 0 when it must be laid out again
    // (after its fonts or its pictures changed).
    int GetCachedSize() const { return cachedSize_; }
    void ResetCachedSize();
    // The message as last drawn, or null.
    HBITMAP GetCachedBitmap() const { return shown_ != nullptr ? shown_->bitmap : nullptr; }
    // Deletes the cached bitmap; the message is drawn anew when it is next shown.
    void DropCachedBitmap();
    // The pictures of the message that animate, as last laid out.
    const std::vector<CLVAnimationPosition>& GetAnimationPositions() const;
    void ClearAnimationPositions();

    // For the list view: what a layout at `width` found, and the bitmap drawn from it.
    int GetLayoutWidth() const { return layoutWidth_; }
    void SetLayout(int width, int height, std::vector<CLVAnimationPosition> positions);
    void SetCachedBitmap(HBITMAP bitmap);
    // For the list view, of a message it can make again: lets go of the elements, the gap,
    // the bitmap and the pictures' positions, and keeps the height and width last laid out.
    void ReleaseElements();
    // Takes the elements and the gap of `made`, a message made anew, in place of the ones
    // let go.
    void AdoptElements(CLVItem&& made);

  private:
    // What a message holds while it is made: a list of a hundred thousand messages keeps
    // only the sizes of those out of view.
    struct Shown {
        std::vector<CLVItemElement> elements;
        int gap = 1;
        std::vector<CLVAnimationPosition> animationPositions;
        HBITMAP bitmap = nullptr;

        Shown() = default;
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
        ~Shown();
    };
    Shown& MadeShown();

    std::unique_ptr<Shown> shown_;
    int cachedSize_ = 0;
    int layoutWidth_ = 0;
};
