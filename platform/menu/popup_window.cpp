/*
 * Draws one level of the tracked popup menu through a window class whose procedure hands each
 * message first to controls::HandleSelfPaint, with Paint as its painter, and the rest to
 * DefWindowProcW. The window keeps no state of its own. Each paint looks up the current
 * PopupSession and the level shown in this window. It reads the item rectangles, highlight, font
 * and metrics from that session, and the item texts and flags from the menu.
 */
#include "popup_window.h"

#include <algorithm>

#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/window_class.h"
#include "menu/popup_session.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::menu {

namespace {

// A separator is a line one border thick across the middle of its rectangle, inset by the border
// at both ends; for example a rectangle from top 40 to bottom 48 puts the line at y 44. A greyed
// item is never drawn highlighted, and its text, check mark and arrow share one colour.
void PaintItem(HDC dc, const MenuItem& item, const RECT& rect, bool highlighted,
               const PopupMetrics& metrics) {
    if (item.IsSeparator()) {
        const int y = (rect.top + rect.bottom) / 2;
        controls::FillSolid(
            dc, {rect.left + metrics.border, y, rect.right - metrics.border, y + metrics.border},
            GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    const bool lit = highlighted && !item.IsGrayed();
    if (lit) {
        controls::FillSolid(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
    }
    const COLORREF color = item.IsGrayed() ? GetSysColor(COLOR_GRAYTEXT)
                           : lit           ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                           : GetSysColor(COLOR_MENUTEXT);
    if (item.IsChecked()) {
        controls::DrawCheckMark(
            dc, {rect.left, rect.top, rect.left + metrics.checkColumn, rect.bottom}, color);
    }
    if (item.submenu != nullptr) {
        controls::DrawArrow(dc,
                            {rect.right - metrics.arrowColumn, rect.top, rect.right, rect.bottom},
                            controls::ArrowDirection::Right, color);
    }
    // The text sits between the check column and the arrow column whether or not either is drawn,
    // so all texts line up; DT_NOPREFIX draws an ampersand as itself.
    RECT text{rect.left + metrics.checkColumn, rect.top, rect.right - metrics.arrowColumn,
              rect.bottom};
    SetTextColor(dc, color);
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Fills the client area with the frame colour, then the inner part (shrunk by the border on every
// side) with the menu colour, which leaves a frame. When no session is tracked, this window is no
// level of it, or its menu is gone, it still begins and ends painting so the update region is
// validated.
void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const PopupSession* session = PopupSession::Current();
    const OpenLevel* level = session != nullptr ? session->LevelOf(hwnd) : nullptr;
    const Menu* menu = level != nullptr ? FindMenu(level->menu) : nullptr;
    if (menu != nullptr) {
        RECT client;
        GetClientRect(hwnd, &client);
        controls::FillSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME));
        RECT inner = client;
        InflateRect(&inner, -session->Metrics().border, -session->Metrics().border);
        controls::FillSolid(dc, inner, GetSysColor(COLOR_MENU));
        HGDIOBJ oldFont = SelectObject(dc, session->Font());
        SetBkMode(dc, TRANSPARENT);
        // Only items that have both a menu entry and a layout rectangle are painted, so neither
        // vector is indexed past its end if the two differ in size.
        const std::size_t count = std::min(menu->items.size(), level->items.size());
        for (std::size_t i = 0; i < count; ++i) {
            PaintItem(dc, menu->items[i], level->items[i],
                      static_cast<int>(i) == level->highlighted, session->Metrics());
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = controls::HandleSelfPaint(hwnd, message, Paint)) {
        return *painted;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// CS_DBLCLKS makes double-clicks arrive as messages of their own.
bool RegisterPopupMenuClass() {
    return controls::RegisterShellClass({kPopupMenuClass, PopupMenuProc, CS_DBLCLKS});
}

}  // namespace platform::menu
