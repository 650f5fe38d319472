#include "CLVItem.h"

#include <utility>

CLVItem::CLVItem(const CLVItem& other)
    : elements_(other.elements_),
      gap_(other.gap_),
      cachedSize_(other.cachedSize_),
      layoutWidth_(other.layoutWidth_),
      animationPositions_(other.animationPositions_) {}

CLVItem& CLVItem::operator=(const CLVItem& other) {
    if (this != &other) {
        CLVItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CLVItem::CLVItem(CLVItem&& other) noexcept
    : elements_(std::move(other.elements_)),
      gap_(other.gap_),
      cachedSize_(other.cachedSize_),
      layoutWidth_(other.layoutWidth_),
      cachedBitmap_(std::exchange(other.cachedBitmap_, nullptr)),
      animationPositions_(std::move(other.animationPositions_)) {}

CLVItem& CLVItem::operator=(CLVItem&& other) noexcept {
    if (this != &other) {
        DropCachedBitmap();
        elements_ = std::move(other.elements_);
        gap_ = other.gap_;
        cachedSize_ = other.cachedSize_;
        layoutWidth_ = other.layoutWidth_;
        cachedBitmap_ = std::exchange(other.cachedBitmap_, nullptr);
        animationPositions_ = std::move(other.animationPositions_);
    }
    return *this;
}

void CLVItem::AddElement(CLVItemElement element) {
    // Most messages are a header and a body: one allocation for both.
    if (elements_.capacity() == 0) {
        elements_.reserve(2);
    }
    elements_.push_back(std::move(element));
}

CLVItem::~CLVItem() {
    DropCachedBitmap();
}

void CLVItem::ResetCachedSize() {
    cachedSize_ = 0;
    layoutWidth_ = 0;
    DropCachedBitmap();
}

void CLVItem::DropCachedBitmap() {
    if (cachedBitmap_ != nullptr) {
        DeleteObject(cachedBitmap_);
        cachedBitmap_ = nullptr;
    }
}

void CLVItem::SetLayout(int width, int height, std::vector<CLVAnimationPosition> positions) {
    layoutWidth_ = width;
    cachedSize_ = height;
    animationPositions_ = std::move(positions);
    DropCachedBitmap();
}

void CLVItem::ReleaseElements() {
    std::vector<CLVItemElement>().swap(elements_);
    std::vector<CLVAnimationPosition>().swap(animationPositions_);
    DropCachedBitmap();
}

void CLVItem::AdoptElements(CLVItem&& made) {
    elements_ = std::move(made.elements_);
}

void CLVItem::SetCachedBitmap(HBITMAP bitmap) {
    DropCachedBitmap();
    cachedBitmap_ = bitmap;
}
