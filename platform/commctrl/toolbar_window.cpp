// The toolbar control (ToolbarWindow32): a row of image buttons across the top of its
// parent; a tapped button sends WM_COMMAND with its command to the parent.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "commctrl/image_list.h"
#include "commctrl/toolbar_buttons.h"
#include "commctrl/toolbar_class.h"
#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "user/painting.h"
#include "win32/commctrl.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::commctrl {

namespace {

// All that decides what a paint of the whole toolbar draws.
struct ToolbarLook {
    ToolbarButtons buttons;
    HIMAGELIST images = nullptr;
    HIMAGELIST disabledImages = nullptr;
    // The contents of an image list can change while its handle stays the same. These versions
    // make such a change count as a different look.
    std::uint64_t imagesVersion = 0;
    std::uint64_t disabledImagesVersion = 0;
    // Filled by LookOf in this order: client right and bottom, bitmap cx and cy, button cx and cy,
    // all unscaled except the client size.
    std::array<LONG, 6> sizes{};  // client, bitmap and button sizes
    int indent = 0;
    int pressed = -1;
    int scale = 1;

    bool operator==(const ToolbarLook&) const = default;
};

// Per-window state, created on WM_CREATE and deleted on WM_NCDESTROY through the window's first
// extra slot.
struct ToolbarState {
    ToolbarButtons buttons;
    HIMAGELIST images = nullptr;
    HIMAGELIST disabledImages = nullptr;
    // The record size that Insert checks TB_ADDBUTTONSW and TB_INSERTBUTTONW records against.
    // TB_BUTTONSTRUCTSIZE sets it.
    UINT structSize = sizeof(TBBUTTON);
    int indent = 0;
    // Both sizes are unscaled; layout and painting multiply them by Scale().
    SIZE bitmapSize{16, 16};
    SIZE buttonSize{23, 22};
    // The index of the enabled button held down by the mouse, or -1 when none is.
    int pressed = -1;
    // The look of the last paint of the whole toolbar: while its pixels are still there, a
    // paint with the same look need draw nothing.
    std::optional<ToolbarLook> drawn;
};

ToolbarState* State(HWND hwnd) {
    return controls::ControlState<ToolbarState>(hwnd);
}

int Scale() {
    // A whole multiple of 96 dpi, rounded down and at least 1. For example, 144 dpi gives 1 and
    // 192 dpi gives 2.
    return std::max(1, controls::ScreenDpi() / 96);
}

SIZE ScaledButton(const ToolbarState& state) {
    return {state.buttonSize.cx * Scale(), state.buttonSize.cy * Scale()};
}

// Lays buttons left to right from the indent. A hidden button takes no room, a separator takes 8 *
// Scale() and any other button takes the scaled width. For example, with indent 0, scale 1 and a
// 23x22 button size, the buttons [button, separator, button] put index 2 at {31, 1, 54, 23}. The
// index must be in range, because At(i) is dereferenced for every i below it.
RECT ButtonRect(const ToolbarState& state, int index) {
    const SIZE size = ScaledButton(state);
    int x = state.indent;
    for (int i = 0; i < index; ++i) {
        const ToolbarButton* button = state.buttons.At(i);
        if (!button->Hidden()) {
            // A separator's own rect is still the full button width; ButtonAt and Draw skip
            // separators, so only the advance matters.
            x += button->style & TBSTYLE_SEP ? 8 * Scale() : size.cx;
        }
    }
    const int gap = Scale();
    return {x, gap, x + size.cx, gap + size.cy};
}

int ButtonAt(const ToolbarState& state, POINT point) {
    for (int i = 0; i < state.buttons.Count(); ++i) {
        const ToolbarButton* button = state.buttons.At(i);
        const RECT rect = ButtonRect(state, i);
        // Hidden buttons and separators never take a hit. The first matching button wins, and each
        // candidate's rect is recomputed from the start.
        if (!button->Hidden() && !(button->style & TBSTYLE_SEP) && PtInRect(&rect, point)) {
            return i;
        }
    }
    return -1;
}

void PaintButton(HDC dc, const ToolbarState& state, const ToolbarButton& button, const RECT& rect,
                 bool pressed) {
    const int line = Scale();
    // A pressed or checked button gets a light fill and a shadow frame one Scale() thick, under
    // its image or text.
    if (pressed || (button.state & TBSTATE_CHECKED)) {
        controls::FillSolid(dc, rect, GetSysColor(COLOR_3DLIGHT));
        controls::DrawFrame(dc, rect, GetSysColor(COLOR_BTNSHADOW), line);
    }
    HIMAGELIST list =
        button.Enabled() || state.disabledImages == nullptr ? state.images : state.disabledImages;
    if (button.image >= 0 && list != nullptr) {
        // Centres the scaled bitmap. For example, a 0..23 rect with a 16-pixel bitmap at scale 1
        // gives x = (0 + 23 - 16) / 2 = 3.
        const int x = (rect.left + rect.right - state.bitmapSize.cx * Scale()) / 2;
        const int y = (rect.top + rect.bottom - state.bitmapSize.cy * Scale()) / 2;
        DrawImage(list, button.image, dc, x, y, Scale(), ILD_NORMAL);
    } else if (!button.text.empty()) {
        RECT text = rect;
        SetTextColor(dc, GetSysColor(button.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

ToolbarLook LookOf(const ToolbarState& state, const RECT& client) {
    // The whole button list is copied in, so any later change to a button makes the next look
    // compare unequal.
    return ToolbarLook{state.buttons,
                       state.images,
                       state.disabledImages,
                       ImageListVersion(state.images),
                       ImageListVersion(state.disabledImages),
                       {client.right, client.bottom, state.bitmapSize.cx, state.bitmapSize.cy,
                        state.buttonSize.cx, state.buttonSize.cy},
                       state.indent,
                       state.pressed,
                       Scale()};
}

void Draw(HDC dc, const ToolbarState& state, const RECT& client) {
    // Fills the whole client with the button face first, so hidden buttons and separators show
    // only the face.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < state.buttons.Count(); ++i) {
        const ToolbarButton* button = state.buttons.At(i);
        if (!button->Hidden() && !(button->style & TBSTYLE_SEP)) {
            PaintButton(dc, state, *button, ButtonRect(state, i), i == state.pressed);
        }
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    ToolbarState* state = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    ToolbarLook look = LookOf(*state, client);
    // Drawing is skipped only when nothing in the look has changed and the pixels of the last
    // paint are still on screen. Any change, or lost pixels, redraws.
    if (state->drawn != look || !user::ClientPixelsKeptSinceLastPaint(hwnd)) {
        Draw(dc, *state, client);
    }
    // The saved look is cleared first and saved again only when this paint covered the whole
    // client. A partial paint leaves no look, so the next paint always draws.
    state->drawn.reset();
    if (EqualRect(&paint.rcPaint, &client)) {
        state->drawn = std::move(look);
    }
    EndPaint(hwnd, &paint);
}

// Spans the parent's width at its top, one button high (unless told not to).
void AutoSize(HWND hwnd, const ToolbarState& state) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if (style & (CCS_NORESIZE | CCS_NOPARENTALIGN)) {
        return;
    }
    RECT parent{};
    GetClientRect(GetParent(hwnd), &parent);
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // The non-client height is the window height less the client height. For example, a 24-pixel
    // window with a 22-pixel client gives a frame of 2.
    const int frame = (window.bottom - window.top) - client.bottom;
    // The scaled button height plus one Scale() gap above and below, matching the top gap in
    // ButtonRect, plus the frame. At scale 1 with a 22-pixel button and a frame of 2, that is 22 +
    // 2 + 2 = 26.
    const int height = ScaledButton(state).cy + 2 * Scale() + frame;
    SetWindowPos(hwnd, nullptr, 0, 0, parent.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Swaps the handle in `slot` and returns the previous one; neither list is destroyed here.
LRESULT SetImageList(HWND hwnd, HIMAGELIST& slot, LPARAM lParam) {
    HIMAGELIST previous = slot;
    slot = reinterpret_cast<HIMAGELIST>(lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

// Answers the button messages and passes any other message to DefWindowProcW.
LRESULT ButtonMessage(HWND hwnd, ToolbarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TB_BUTTONSTRUCTSIZE:
            state.structSize = static_cast<UINT>(wParam);
            return 0;
        case TB_ADDBUTTONSW:
        case TB_INSERTBUTTONW: {
            // For TB_ADDBUTTONSW, -1 makes Insert append wParam records. For TB_INSERTBUTTONW, one
            // record goes in at wParam.
            const int at = message == TB_ADDBUTTONSW ? -1 : static_cast<int>(wParam);
            const int count = message == TB_ADDBUTTONSW ? static_cast<int>(wParam) : 1;
            const bool added = state.buttons.Insert(at, reinterpret_cast<LPCTBBUTTON>(lParam),
                                                    count, state.structSize);
            // The window is repainted even when the insert failed.
            InvalidateRect(hwnd, nullptr, TRUE);
            return added ? TRUE : FALSE;
        }
        case TB_DELETEBUTTON: {
            const bool deleted = state.buttons.Delete(static_cast<int>(wParam));
            // Keeps the pressed index within the shortened list, so Draw and WM_LBUTTONUP never
            // look past the end.
            if (state.pressed >= state.buttons.Count()) {
                state.pressed = -1;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return deleted ? TRUE : FALSE;
        }
        case TB_BUTTONCOUNT:
            return state.buttons.Count();
        case TB_COMMANDTOINDEX:
            return state.buttons.IndexOfCommand(static_cast<int>(wParam));
        case TB_GETBUTTON: {
            const ToolbarButton* button = state.buttons.At(static_cast<int>(wParam));
            auto* out = reinterpret_cast<LPTBBUTTON>(lParam);
            if (button == nullptr || out == nullptr) {
                return FALSE;
            }
            *out = TBBUTTON{button->image,
                            button->command,
                            button->state,
                            button->style,
                            {0, 0},
                            button->data,
                            -1};
            return TRUE;
        }
        case TB_GETITEMRECT: {
            auto* out = reinterpret_cast<LPRECT>(lParam);
            // The index is checked first because ButtonRect dereferences every button below it.
            if (state.buttons.At(static_cast<int>(wParam)) == nullptr || out == nullptr) {
                return FALSE;
            }
            *out = ButtonRect(state, static_cast<int>(wParam));
            return TRUE;
        }
        case TB_GETBUTTONINFOW:
            // A zero lParam gives -1, the same answer as an unknown command.
            return lParam == 0 ? -1
                               : state.buttons.GetInfo(static_cast<int>(wParam),
                                                       *reinterpret_cast<LPTBBUTTONINFOW>(lParam));
        case TB_SETBUTTONINFOW: {
            const int index =
                lParam == 0 ? -1
                            : state.buttons.SetInfo(static_cast<int>(wParam),
                                                    *reinterpret_cast<LPTBBUTTONINFOW>(lParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return index >= 0 ? TRUE : FALSE;
        }
        case TB_ENABLEBUTTON:
        case TB_CHECKBUTTON:
        case TB_HIDEBUTTON:
        case TB_PRESSBUTTON: {
            ToolbarButton* button =
                state.buttons.At(state.buttons.IndexOfCommand(static_cast<int>(wParam)));
            if (button == nullptr) {
                return FALSE;
            }
            const BYTE bit = message == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                             : message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                             : message == TB_HIDEBUTTON  ? TBSTATE_HIDDEN
                                                         : TBSTATE_PRESSED;
            // A nonzero LOWORD(lParam) sets the message's bit and zero clears it; all other state
            // bits stay as they are.
            button->state = static_cast<BYTE>(LOWORD(lParam) != 0 ? (button->state | bit)
                                                                  : (button->state & ~bit));
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TB_ISBUTTONENABLED: {
            const ToolbarButton* button =
                state.buttons.At(state.buttons.IndexOfCommand(static_cast<int>(wParam)));
            return button != nullptr && button->Enabled() ? TRUE : FALSE;
        }
        case TB_GETSTATE: {
            const ToolbarButton* button =
                state.buttons.At(state.buttons.IndexOfCommand(static_cast<int>(wParam)));
            // Gives -1 for an unknown command, apart from the 0..255 range a state byte can take.
            return button != nullptr ? button->state : -1;
        }
        case TB_SETSTATE: {
            ToolbarButton* button =
                state.buttons.At(state.buttons.IndexOfCommand(static_cast<int>(wParam)));
            if (button == nullptr) {
                return FALSE;
            }
            // Replaces every state bit with the low byte of LOWORD(lParam).
            button->state = static_cast<BYTE>(LOWORD(lParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state is read before WM_CREATE attaches it. Messages that come earlier find nullptr and
    // go to DefWindowProcW.
    ToolbarState* state = State(hwnd);
    if (message == WM_CREATE) {
        controls::AttachControlState(hwnd, new ToolbarState);
        return 0;
    }
    if (state == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // WM_PAINT and WM_ERASEBKGND are handled here, so the background is never erased separately.
    if (auto painted = controls::HandleSelfPaint(hwnd, message, Paint)) {
        return *painted;
    }
    switch (message) {
        case WM_NCDESTROY:
            return controls::DestroyControlState<ToolbarState>(hwnd, message, wParam, lParam);
        case TB_SETIMAGELIST:
            return SetImageList(hwnd, state->images, lParam);
        case TB_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(state->images);
        case TB_SETDISABLEDIMAGELIST:
            return SetImageList(hwnd, state->disabledImages, lParam);
        case TB_GETDISABLEDIMAGELIST:
            return reinterpret_cast<LRESULT>(state->disabledImages);
        case TB_SETINDENT:
            state->indent = static_cast<int>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TB_SETBITMAPSIZE:
        case TB_SETBUTTONSIZE: {
            // LOWORD and HIWORD give 0..65535 each. No repaint is requested here.
            const SIZE size{LOWORD(lParam), HIWORD(lParam)};
            (message == TB_SETBITMAPSIZE ? state->bitmapSize : state->buttonSize) = size;
            return TRUE;
        }
        case TB_AUTOSIZE:
            AutoSize(hwnd, *state);
            return 0;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so a quick second tap arrives as a double-click; treating it
        // as a press keeps that tap from being lost.
        case WM_LBUTTONDBLCLK: {
            const int index = ButtonAt(*state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            const ToolbarButton* button = state->buttons.At(index);
            if (button != nullptr && button->Enabled()) {
                state->pressed = index;
                // Capture makes the button-up arrive even when it happens outside the toolbar.
                SetCapture(hwnd);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            // The index is kept in a local because state->pressed is cleared before the command is
            // chosen.
            const int pressed = state->pressed;
            if (pressed < 0) {
                return 0;
            }
            state->pressed = -1;
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            const ToolbarButton* button = state->buttons.At(pressed);
            // The command is sent only when the mouse is released over the same button it went
            // down on. It is posted with notification code 0 and the command cut to 16 bits.
            if (button != nullptr &&
                ButtonAt(*state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed) {
                PostMessageW(GetParent(hwnd), WM_COMMAND,
                             MAKEWPARAM(static_cast<WORD>(button->command), 0),
                             reinterpret_cast<LPARAM>(hwnd));
            }
            return 0;
        }
        default:
            return ButtonMessage(hwnd, *state, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterToolbarClass() {
    // CS_DBLCLKS enables the double-click case above. The extra bytes hold the state pointer that
    // State reads.
    return controls::RegisterShellClass(
        {TOOLBARCLASSNAMEW, ToolbarProc, CS_DBLCLKS, controls::kControlExtraBytes});
}

}  // namespace platform::commctrl
