// The vertical scrolling the widgets share: a position in pixels over content taller than
// the window, the window's scroll bar kept in step with it, the scroll bar's taps and drags
// (WM_VSCROLL), and scrolling just far enough to bring a band of the content into view.
#pragma once

#include "win32/types.h"

class VerticalScroller {
  public:
    void Attach(HWND window) { window_ = window; }
    // Pixels of content above the window's top.
    int Position() const { return position_; }

    // The content is now `height` pixels tall; a line of the scroll bar's arrows is
    // `lineStep` pixels. Keeps the position within the new range.
    void SetContent(int height, int lineStep);
    // Each returns true when the position changed (the window is then invalidated).
    bool ScrollTo(int position);
    // Scrolls as little as needed to show content rows top..bottom (bottom excluded).
    bool KeepVisible(int top, int bottom);
    // The window's WM_VSCROLL.
    bool OnVScroll(WPARAM wParam);

  private:
    int PageHeight() const;
    int MaxPosition() const;
    void UpdateBar() const;

    HWND window_ = nullptr;
    int position_ = 0;
    int content_ = 0;
    int lineStep_ = 1;
};
