#include "CGIFImage.h"

#include <vector>

#include "FileHandle.h"
#include "GifPicture.h"
#include "GifPictureCache.h"

namespace {

// No GIF we would agree to decode comes near this; a larger file is not read at all.
constexpr DWORD kLargestFileBytes = 16u * 1024 * 1024;

std::optional<std::vector<BYTE>> ReadPictureFile(LPCWSTR path) {
    // Shared reading: the preload thread and the user-interface thread open the same files.
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    const std::optional<DWORD> size = file.Size();
    if (!size || *size > kLargestFileBytes) {
        return std::nullopt;
    }
    return file.ReadAll();
}

}  // namespace

CGIFImage::CGIFImage() = default;
CGIFImage::~CGIFImage() = default;
CGIFImage::CGIFImage(const CGIFImage&) = default;
CGIFImage& CGIFImage::operator=(const CGIFImage&) = default;

int CGIFImage::Load(LPCWSTR path) {
    picture_.reset();
    if (path == nullptr) {
        return 0;
    }
    const std::optional<std::vector<BYTE>> bytes = ReadPictureFile(path);
    if (!bytes) {
        return 0;
    }
    picture_ = GifPictureCache::Shared().Get(*bytes);
    return picture_ != nullptr ? 1 : 0;
}

void CGIFImage::FullRender() {
    if (picture_) {
        picture_->PrepareAllFrames();
    }
}

int CGIFImage::GetWidth() const {
    return picture_ ? picture_->Width() : 0;
}

int CGIFImage::GetHeight() const {
    return picture_ ? picture_->Height() : 0;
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
        picture_->Draw(dc, x, y, frame);
    }
}
