/*
 * Keeps a picture item's animation state. Animate moves frame_ on to the clock time using
 * StepFrame, which advances one frame and counts finished plays. NextFrameTime tells the showing
 * widget when a frame change is due. Draw and GetSize only read the embedded image at frame_.
 */
#include "CGIFItem.h"

#include <algorithm>

void CGIFItem::Draw(HWND, HDC dc, POINT at) {
    image_.Draw(dc, at.x, at.y, frame_);
}

SIZE CGIFItem::GetSize(HDC) {
    return {image_.GetWidth(), image_.GetHeight()};
}

std::unique_ptr<CItem> CGIFItem::Clone() const {
    return std::make_unique<CGIFItem>(*this);
}

bool CGIFItem::IsAnimating() const {
    const int plays = image_.GetPlays();
    return stopped_ == 0 && image_.IsAnimated() && (plays == 0 || playsDone_ < plays);
}

int CGIFItem::CycleMs() const {
    int cycle = 0;
    for (int frame = 0; frame < image_.GetFrameCount(); ++frame) {
        cycle += image_.GetFrameDelay(frame);
    }
    return cycle;
}

bool CGIFItem::StepFrame() {
    // The frame's start moves on by its delay, not to the current time, so a late call does not
    // stretch the frames after it.
    frameShownAt_ += static_cast<DWORD>(image_.GetFrameDelay(frame_));
    if (frame_ + 1 < image_.GetFrameCount()) {
        ++frame_;
        return true;
    }
    // Passing the last frame completes a play. With 2 plays, the second pass makes playsDone_ 2,
    // IsAnimating turns false, and the last frame stays.
    ++playsDone_;
    if (!IsAnimating()) {
        return false;  // the last frame stays
    }
    frame_ = 0;
    return true;
}

bool CGIFItem::Animate(DWORD now) {
    if (!IsAnimating()) {
        return false;
    }
    // The first call only stamps the current frame's start time and never changes the frame.
    if (!started_) {
        started_ = true;
        frameShownAt_ = now;
        return false;
    }
    const int before = frame_;
    // After a long time off screen, whole plays are skipped rather than stepped through:
    // one play later the same frame is up again.
    const DWORD cycle = static_cast<DWORD>(CycleMs());
    if (cycle > 0 && now - frameShownAt_ >= cycle) {
        const DWORD cycles = (now - frameShownAt_) / cycle;
        const int plays = image_.GetPlays();
        // With a finite play count, the skip leaves the final play to be stepped frame by frame,
        // so the animation ends on the last frame. Example: a 300 ms cycle, 1000 ms elapsed and
        // endless plays skip 3 cycles (900 ms); the loop then steps through the remaining 100 ms.
        const DWORD skipped =
            plays == 0 ? cycles
                       : std::min<DWORD>(cycles, static_cast<DWORD>(plays - playsDone_ - 1));
        frameShownAt_ += skipped * cycle;
        playsDone_ += static_cast<int>(skipped);
    }
    while (now - frameShownAt_ >= static_cast<DWORD>(image_.GetFrameDelay(frame_))) {
        if (!StepFrame()) {
            break;
        }
    }
    return frame_ != before;
}

std::optional<DWORD> CGIFItem::NextFrameTime() const {
    if (!started_ || !IsAnimating()) {
        return std::nullopt;
    }
    return frameShownAt_ + static_cast<DWORD>(image_.GetFrameDelay(frame_));
}
