/*
 * Shows a combo box's items in a popup list and runs a nested message loop until an item is
 * picked, the list is cancelled or the combo window goes away. TrackComboList keeps a ListSession
 * on its own stack and publishes it in g_session, which the window procedure and painter use to
 * find the session for their window. A second list cannot open while one is active. Keys are
 * handled in the loop's filter before dispatch, and taps and scroll messages in the window
 * procedure; both set `done` and wake the loop. The window is destroyed and g_session cleared
 * before the choice is returned.
 */
#include "combo_list.h"

#include <algorithm>

#include "controls/control_basics.h"
#include "controls/nested_loop.h"
#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

// `top` is the first visible index and `rows` the visible count; `highlight` is the lit index or
// -1. `pressed` marks a press in progress, and `chosen` stays empty on cancel.
struct ListSession {
    const ComboModel* model = nullptr;
    HFONT font = nullptr;
    HWND window = nullptr;
    int rowHeight = 0;
    int rows = 0;
    int top = 0;
    int highlight = -1;
    bool pressed = false;
    bool done = false;
    std::optional<int> chosen;
};

// Points at the stack-held session while TrackComboList runs and is null otherwise; it is the only
// link from window messages to the session.
ListSession* g_session = nullptr;

void UpdateScrollBar(const ListSession& session) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range runs from 0 to Count-1 and the page is the visible rows, so the thumb covers
    // rows/Count of the track.
    info.nMax = session.model->Count() - 1;
    info.nPage = static_cast<UINT>(session.rows);
    info.nPos = session.top;
    SetScrollInfo(session.window, SB_VERT, &info, TRUE);
}

void ScrollTo(ListSession& session, int top) {
    // Clamped so the last page stays full: 10 items with 4 rows allow a top from 0 to 6.
    top = std::clamp(top, 0, std::max(0, session.model->Count() - session.rows));
    if (top != session.top) {
        session.top = top;
        UpdateScrollBar(session);
        InvalidateRect(session.window, nullptr, FALSE);
    }
}

void HighlightRow(ListSession& session, int index) {
    if (!session.model->Valid(index) || index == session.highlight) {
        return;
    }
    session.highlight = index;
    // Scrolls just far enough to show the row: highlighting 8 with 4 rows at top 2 moves top to 5.
    if (index < session.top) {
        ScrollTo(session, index);
    } else if (index >= session.top + session.rows) {
        ScrollTo(session, index - session.rows + 1);
    }
    InvalidateRect(session.window, nullptr, FALSE);
}

int RowAt(const ListSession& session, LPARAM lParam) {
    const int y = GET_Y_LPARAM(lParam);
    // A y above the list gives -1, and rows below the last item give indices that Valid rejects.
    // With 22-pixel rows and top 3, y 45 gives 3 + 2 = 5.
    return y < 0 ? -1 : session.top + y / session.rowHeight;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    controls::FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    // Only the current session's window draws items; any other window of this class shows just the
    // background.
    if (g_session != nullptr && g_session->window == hwnd) {
        const ListSession& session = *g_session;
        HGDIOBJ old = controls::SelectControlFont(dc, session.font);
        SetBkMode(dc, TRANSPARENT);
        const int pad = controls::ScaleToScreen(3);
        for (int row = 0; row < session.rows; ++row) {
            const int index = session.top + row;
            const std::u16string* text = session.model->Text(index);
            // Stops when fewer items remain than rows.
            if (text == nullptr) {
                break;
            }
            RECT line{client.left, row * session.rowHeight, client.right,
                      (row + 1) * session.rowHeight};
            const bool lit = index == session.highlight;
            if (lit) {
                controls::FillSolid(dc, line, GetSysColor(COLOR_HIGHLIGHT));
            }
            SetTextColor(dc, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            line.left += pad;
            DrawTextW(dc, text->c_str(), static_cast<int>(text->size()), &line,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &paint);
}

void Scroll(ListSession& session, WORD code, int thumb) {
    switch (code) {
        case SB_LINEUP:
            ScrollTo(session, session.top - 1);
            break;
        case SB_LINEDOWN:
            ScrollTo(session, session.top + 1);
            break;
        case SB_PAGEUP:
            ScrollTo(session, session.top - session.rows);
            break;
        case SB_PAGEDOWN:
            ScrollTo(session, session.top + session.rows);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // Both dragging and releasing move to the tracked position, so the list follows the
            // thumb as it moves.
            ScrollTo(session, thumb);
            break;
        default:
            break;
    }
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListSession* session = g_session != nullptr && g_session->window == hwnd ? g_session : nullptr;
    // HandleSelfPaint paints with Paint; other messages fall through.
    if (auto painted = controls::HandleSelfPaint(hwnd, message, Paint)) {
        return *painted;
    }
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
            // A move highlights only while a press is in progress, so hovering alone changes
            // nothing.
            if (session != nullptr && (message != WM_MOUSEMOVE || session->pressed)) {
                session->pressed = true;
                HighlightRow(*session, RowAt(*session, lParam));
            }
            return 0;
        case WM_LBUTTONUP:
            if (session != nullptr && session->pressed) {
                const int row = RowAt(*session, lParam);
                // Releasing over a spot with no item ends the press but keeps the list open.
                if (session->model->Valid(row)) {
                    session->chosen = row;
                    session->done = true;
                    // Wakes RunNestedLoop so that its done condition is checked again even with no
                    // message pending.
                    controls::WakeNestedLoop();
                }
                session->pressed = false;
            }
            return 0;
        case WM_VSCROLL:
            if (session != nullptr) {
                SCROLLINFO info{};
                info.cbSize = sizeof(info);
                info.fMask = SIF_TRACKPOS;
                // Only SIF_TRACKPOS is read; Scroll uses it for the thumb codes and ignores it for
                // the others.
                GetScrollInfo(hwnd, SB_VERT, &info);
                Scroll(*session, LOWORD(wParam), info.nTrackPos);
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

bool RegisterComboListClass() {
    // No extra window bytes, since the list's state lives in g_session.
    return controls::RegisterShellClass({kComboListClass, ComboListProc, CS_DBLCLKS});
}

bool IsPointerMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// True when the message was the list's business and must not be dispatched.
bool HandleListMessage(ListSession& session, const MSG& msg) {
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
            case VK_UP:
                // Up with no highlight starts at row 0. Up at row 0 asks for -1 and Down past the
                // end asks for Count, and HighlightRow ignores both.
                HighlightRow(session, session.highlight < 0 ? 0 : session.highlight - 1);
                break;
            case VK_DOWN:
                HighlightRow(session, session.highlight + 1);
                break;
            case VK_RETURN:
                // Enter with nothing highlighted closes the list as a cancel.
                session.chosen =
                    session.highlight >= 0 ? std::optional<int>(session.highlight) : std::nullopt;
                session.done = true;
                break;
            case VK_ESCAPE:
                session.done = true;
                break;
            default:
                break;
        }
        // Every key down is taken, so no key reaches the combo box or the dialog while the list is
        // open.
        return true;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_CHAR) {
        return true;
    }
    // Pointer messages for any other window are swallowed. Only a press closes the list, and that
    // tap is not passed on.
    if (IsPointerMessage(msg.message) && msg.hwnd != session.window) {
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
            session.done = true;  // a tap outside closes the list and goes no further
        }
        return true;
    }
    // Other messages, such as paints and timers, are dispatched normally.
    return false;
}

}  // namespace

std::optional<int> TrackComboList(const ComboListRequest& request) {
    // Refused when a list is already open, the model is empty or the class cannot be registered.
    if (g_session != nullptr || request.model->Count() == 0 || !RegisterComboListClass()) {
        return std::nullopt;
    }
    ListSession session;
    session.model = request.model;
    session.font = request.font;
    session.rowHeight = controls::FontHeight(request.font) + controls::ScaleToScreen(4);
    // At least three rows but never more than there are items: listHeight 78 with 22-pixel rows
    // gives 3, and two items give 2.
    session.rows =
        std::min(request.model->Count(), std::max(3, request.listHeight / session.rowHeight));
    const bool scrolls = session.rows < request.model->Count();
    const int border = std::max(1, controls::ScaleToScreen(1));
    const int width = request.comboOnScreen.right - request.comboOnScreen.left;
    const int height = session.rows * session.rowHeight + 2 * border;
    int top = request.comboOnScreen.bottom;
    // A list that would run past the bottom of the screen opens above the box instead.
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) {
        top = request.comboOnScreen.top - height;
    }
    // Published before CreateWindowExW so that messages sent during creation already find the
    // session.
    g_session = &session;
    // WS_EX_NOACTIVATE and, below, SW_SHOWNA leave the dialog active while the list is shown, so
    // keys are caught by the loop filter.
    session.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kComboListClass, u"",
                                     WS_POPUP | WS_BORDER | (scrolls ? WS_VSCROLL : 0),
                                     request.comboOnScreen.left, top, width, height, request.combo,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
    if (session.window == nullptr) {
        g_session = nullptr;
        return std::nullopt;
    }
    // Starts on the current selection, or on the first item when there is none, scrolled into
    // view.
    HighlightRow(session, std::max(0, request.model->Selection()));
    if (scrolls) {
        UpdateScrollBar(session);
    }
    ShowWindow(session.window, SW_SHOWNA);
    controls::RunNestedLoop(
        [&session](MSG& msg) {
            // The loop is woken only when `done` first turns true.
            const bool wasDone = session.done;
            const bool taken = HandleListMessage(session, msg);
            if (session.done && !wasDone) {
                controls::WakeNestedLoop();
            }
            return taken;
        },
        [&session, &request] { return session.done || !IsWindow(request.combo); });
    // The window is destroyed before g_session is cleared. The session lives in this stack frame,
    // so the pointer must not outlive the call.
    DestroyWindow(session.window);
    g_session = nullptr;
    return session.chosen;
}

// True while any list is being tracked.
bool ComboListOpen() {
    return g_session != nullptr;
}

}  // namespace platform::dialog
