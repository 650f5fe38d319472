// The one-row strip across the top of the conversation window: it shows the contact of the
// conversation in front, drawn by its protocol like a contact list row, and steps through
// the contacts of all open conversations with Left and Right or with the two arrows at its
// right end. It holds the contacts by pointer and never frees one.
#pragma once

#include <vector>

#include "CString.h"
#include "CommandIds.h"
#include "win32/types.h"

class CCLItem;

namespace nuv {

inline constexpr LPCWSTR kItemsListClassName = u"CL Items List Wnd Class";
// The parent hears of a current contact chosen by the user through
// WM_COMMAND(MAKEWPARAM(kItemsListId, kItemsListSelChange), contact).
// Width of the arrows bitmap (kArrowsBitmap): a left and a right arrow, each half of a
// 20 x 20 picture on white, drawn at the strip's right end in a square of that size at
// 96 dpi.
inline constexpr int kItemsListArrowsWidth = 20;

class CCLItemsList {
  public:
    CCLItemsList() = default;
    CCLItemsList(const CCLItemsList&) = delete;
    CCLItemsList& operator=(const CCLItemsList&) = delete;
    virtual ~CCLItemsList() = default;

    // 1 when the window exists, 0 when its class cannot be registered or it cannot be made.
    int Create(DWORD style, const RECT& rect, HWND parent);
    HWND GetWindow() const { return window_; }

    // Appends `contact` unless it is listed already; `makeCurrent` makes it current without
    // a repaint.
    void AddItem(CCLItem* contact, bool makeCurrent);
    // Forgets `contact`; the current contact stays as it is until SetCurrent.
    void RemoveItem(CCLItem* contact);
    // Makes `contact` current and repaints at once.
    void SetCurrent(CCLItem* contact);

    // A short text drawn at the strip's right end, before the arrows, in `color`; empty:
    // none. Repaints when it changed.
    void SetNote(const CString& note, COLORREF color);
    const CString& GetNote() const { return note_; }

    CCLItem* GetCurrent() const { return current_; }
    const std::vector<CCLItem*>& GetItems() const { return contacts_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PaintNote(HDC hdc, const RECT& client, int arrowsWidth) const;
    void OnTap(int x);
    void Step(bool forward);
    void MoveFocus(bool previous);
    void Repaint();
    bool IsListed(const CCLItem* contact) const;

    HWND window_ = nullptr;
    std::vector<CCLItem*> contacts_;
    CCLItem* current_ = nullptr;
    CString note_;
    COLORREF noteColor_ = 0;
};

}  // namespace nuv
