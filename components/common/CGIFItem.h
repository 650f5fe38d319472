// A picture in rich text: a GIF image, the code (alias) it stands for in plain text, and
// a stopped flag. A picture that is not stopped plays its frames; the widget showing it
// calls Animate with the clock and redraws the item when the frame changed.
#pragma once

#include <optional>

#include "CGIFImage.h"
#include "CItem.h"

class CGIFItem : public CItem {
  public:
    CGIFItem() : CItem(kGIFType) {}

    // Draws the frame the animation has reached.
    void Draw(HWND window, HDC dc, POINT at) override;
    SIZE GetSize(HDC dc) override;
    BOOL IsDelimiter() override { return TRUE; }
    CString GetText() override { return alias_; }
    std::unique_ptr<CItem> Clone() const override;

    CGIFImage& GetImage() { return image_; }
    const CGIFImage& GetImage() const { return image_; }
    const CString& GetAlias() const { return alias_; }
    void SetAlias(const CString& alias) { alias_ = alias; }
    // 0 while the picture may animate; nonzero keeps it on its current frame.
    int GetStopped() const { return stopped_; }
    void SetStopped(int stopped) { stopped_ = stopped; }

    int GetFrame() const { return frame_; }
    // True while the frames still change: not stopped, more than one frame, and not yet
    // through all its plays.
    bool IsAnimating() const;
    // Moves the animation on to the clock time `now` (milliseconds). The first call starts
    // the current frame's time. Returns true when the frame to show changed.
    bool Animate(DWORD now);
    // The clock time at which the frame will next change, or nullopt when it will not
    // (or the animation has not been started by Animate yet).
    std::optional<DWORD> NextFrameTime() const;

  private:
    int CycleMs() const;  // all frame delays together
    // Steps one frame on; false once the last play has ended.
    bool StepFrame();

    CGIFImage image_;
    CString alias_;
    int stopped_ = 0;
    int frame_ = 0;
    int playsDone_ = 0;
    bool started_ = false;
    DWORD frameShownAt_ = 0;
};
