/*
 * Keeps a message's elements, gap, animation positions and cached bitmap in a Shown block that
 * MadeShown creates on first need and ReleaseElements drops whole, while the laid-out height and
 * width stay in the item itself. Every path that replaces or clears the bitmap deletes the old
 * handle first, and the Shown destructor deletes the last one, so each handle is deleted once.
 */
#include "CLVItem.h"

#include <utility>

CLVItem::Shown::~Shown() {
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
}

// A Shown is made only when the source has one, so copying a released message gives a size-only
// copy; the bitmap stays behind, since two Shown blocks holding one handle would both delete it.
CLVItem::CLVItem(const CLVItem& other)
    : cachedSize_(other.cachedSize_), layoutWidth_(other.layoutWidth_) {
    if (other.shown_ != nullptr) {
        Shown& shown = MadeShown();
        shown.elements = other.shown_->elements;
        shown.gap = other.shown_->gap;
        shown.animationPositions = other.shown_->animationPositions;
    }
}

// The copy is built before the move, so the old Shown and its bitmap are freed by the unique_ptr's
// move assignment.
CLVItem& CLVItem::operator=(const CLVItem& other) {
    if (this != &other) {
        CLVItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CLVItem::Shown& CLVItem::MadeShown() {
    if (shown_ == nullptr) {
        shown_ = std::make_unique<Shown>();
    }
    return *shown_;
}

void CLVItem::AddElement(CLVItemElement element) {
    std::vector<CLVItemElement>& elements = MadeShown().elements;
    // Most messages are a header and a body: one allocation for both.
    if (elements.capacity() == 0) {
        elements.reserve(2);
    }
    elements.push_back(std::move(element));
}

void CLVItem::ResetCachedSize() {
    cachedSize_ = 0;
    layoutWidth_ = 0;
    DropCachedBitmap();
}

void CLVItem::DropCachedBitmap() {
    if (shown_ != nullptr && shown_->bitmap != nullptr) {
        DeleteObject(shown_->bitmap);
        shown_->bitmap = nullptr;
    }
}

const std::vector<CLVAnimationPosition>& CLVItem::GetAnimationPositions() const {
    // A read of a message without a Shown returns this shared empty list instead of creating a
    // Shown.
    static const std::vector<CLVAnimationPosition> none;
    return shown_ != nullptr ? shown_->animationPositions : none;
}

void CLVItem::ClearAnimationPositions() {
    if (shown_ != nullptr) {
        shown_->animationPositions.clear();
    }
}

void CLVItem::SetLayout(int width, int height, std::vector<CLVAnimationPosition> positions) {
    layoutWidth_ = width;
    cachedSize_ = height;
    DropCachedBitmap();
    // A message without a Shown gets one here only when there are positions to keep.
    if (shown_ != nullptr || !positions.empty()) {
        MadeShown().animationPositions = std::move(positions);
    }
}

void CLVItem::ReleaseElements() {
    shown_.reset();
}

// The height and width last laid out are left untouched, so the made message keeps the size it had
// while released; a `made` without a Shown changes nothing.
void CLVItem::AdoptElements(CLVItem&& made) {
    if (made.shown_ != nullptr) {
        Shown& shown = MadeShown();
        shown.elements = std::move(made.shown_->elements);
        shown.gap = made.shown_->gap;
    }
}

void CLVItem::SetCachedBitmap(HBITMAP bitmap) {
    DropCachedBitmap();
    if (bitmap != nullptr) {
        MadeShown().bitmap = bitmap;
    }
}
