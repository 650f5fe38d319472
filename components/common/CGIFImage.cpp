/*
 * Wraps a decoded picture shared through GifFileCache. Every query falls back to an empty answer
 * when no picture is loaded: 0 for sizes, frames and delays, 1 for plays, and nothing drawn.
 * Callers therefore need not check IsLoaded first.
 */
#include "CGIFImage.h"

#include "GifFileCache.h"
#include "GifPicture.h"
#include "WidgetMetrics.h"

CGIFImage::CGIFImage() = default;
CGIFImage::~CGIFImage() = default;
CGIFImage::CGIFImage(const CGIFImage&) = default;
CGIFImage& CGIFImage::operator=(const CGIFImage&) = default;

int CGIFImage::Load(LPCWSTR path) {
    // A failed load stores null, so the image becomes empty rather than keeping an earlier
    // picture.
    picture_ = GifFileCache::Shared().Load(path);
    return picture_ != nullptr ? 1 : 0;
}

void CGIFImage::FullRender() {
    if (picture_) {
        picture_->PrepareAllFrames();
    }
}

int CGIFImage::GetWidth() const {
    return picture_ ? ScaleForScreen(picture_->Width()) : 0;
}

int CGIFImage::GetHeight() const {
    return picture_ ? ScaleForScreen(picture_->Height()) : 0;
}

int CGIFImage::GetFrameCount() const {
    return picture_ ? picture_->FrameCount() : 0;
}

int CGIFImage::GetFrameDelay(int frame) const {
    if (!picture_ || frame < 0 || frame >= picture_->FrameCount()) {
        return 0;
    }
    return picture_->FrameDelay(frame);
}

int CGIFImage::GetPlays() const {
    return picture_ ? picture_->Plays() : 1;
}

void CGIFImage::Draw(HDC dc, int x, int y, int frame) const {
    if (picture_) {
        // The target rectangle has the screen-scaled size, so the picture is stretched to it
        // rather than drawn at its pixel size.
        picture_->Draw(dc, RECT{x, y, x + GetWidth(), y + GetHeight()}, frame);
    }
}
