// The window of a shown CListMenu: one row per entry of the list on screen, the selected
// row highlighted, a chevron on the rows that open a sub-list, a scroll bar when the rows
// do not fit. It turns keys and taps into moves of its ListMenuNavigation and reports
// picks, the closing Back and every change of the shown list to its owner.
#pragma once

#include <functional>

#include "CListMenuItem.h"
#include "ListMenuNavigation.h"
#include "VerticalScroller.h"
#include "win32/types.h"

class ListMenuView {
  public:
    struct Events {
        std::function<void(CListMenuItem& item)> picked;
        std::function<void()> closed;
        // The entry whose sub-list is now shown, or null for the top list.
        std::function<void(const CListMenuItem* openedFrom)> listShown;
    };

    ListMenuView(const CListMenuItems& top, Events events);
    ~ListMenuView();
    ListMenuView(const ListMenuView&) = delete;
    ListMenuView& operator=(const ListMenuView&) = delete;

    // Creates the window as a child that fills `parent`'s client area.
    bool Create(HWND parent);
    HWND GetHWND() const { return window_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PaintRow(HDC dc, int row, const RECT& rect);
    void OnKey(UINT key);
    void OnPress(int y);
    void OnRelease(int y);

    void Activate();
    void GoBack();
    int RowAt(int y) const;
    // After the selection or the shown list changed.
    void Refresh();

    ListMenuNavigation navigation_;
    Events events_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int rowHeight_ = 0;
    VerticalScroller scroller_;
    int pressedRow_ = -1;  // the row a tap went down on
};
