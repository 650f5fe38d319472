/*
 * Builds a dialog window from a decoded template: it picks the template's font or the stock system
 * font, converts dialog units to pixels with that font's base units and places the window relative
 * to the owner or the work area. It records the font, units and modality in the dialog's state,
 * then creates each control with the same units and font. Only after every control exists does it
 * send WM_INITDIALOG, whose nonzero result focuses the first tab stop. A modal dialog is left
 * hidden for its caller to show; a modeless one is shown here when its template asks for
 * WS_VISIBLE.
 */
#include "dialog_create.h"

#include "controls/shell_font.h"
#include "dialog/dialog_state.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

// The dialog's own caption and frame are left out: the navigation bar shows the title.
constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE;

HFONT CreateTemplateFont(const DialogTemplate& dialog) {
    // Converts points to a negative pixel height, rounded to nearest: 8 points at 96 dpi gives
    // -(768 + 36) / 72 = -11.
    const int height = -(dialog.pointSize * controls::ScreenDpi() + 36) / 72;
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       dialog.fontFace.c_str());
}

POINT Origin(const DialogTemplate& dialog, HWND owner) {
    // DS_ABSALIGN keeps the template coordinates as screen coordinates; otherwise they start at
    // the owner's client origin, or at the work area's top-left with no owner.
    if (dialog.style & DS_ABSALIGN) {
        return {0, 0};
    }
    if (owner != nullptr) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        return origin;
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {work.left, work.top};
}

bool CreateItems(HWND hwnd, HINSTANCE instance, const DialogTemplate& dialog, DialogState& state) {
    for (const DialogItemTemplate& item : dialog.items) {
        const RECT rect = ToPixels(state.units, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExW(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, hwnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        if (control == nullptr) {
            return false;
        }
        // Every control gets the dialog's font without a redraw, since nothing is visible yet.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        // A nonzero textResource loads an icon from that id; each loaded icon is kept in the
        // state's icon list and handed to the control.
        if (item.textResource != 0) {
            HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(item.textResource));
            if (icon != nullptr) {
                state.icons.push_back(icon);
                SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
        }
    }
    return true;
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal) {
    if (!RegisterDialogClasses()) {
        return nullptr;
    }
    // A font is created only when DS_SETFONT comes with a face name; ownsFont records that case,
    // and only such a font is deleted when creation fails.
    const bool ownFont = (dialog.style & DS_SETFONT) && !dialog.fontFace.empty();
    HFONT font =
        ownFont ? CreateTemplateFont(dialog) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    const BaseUnits units = BaseUnitsOf(font);
    RECT rect = ToPixels(units, dialog.x, dialog.y, dialog.cx, dialog.cy);
    const POINT origin = Origin(dialog, owner);
    OffsetRect(&rect, origin.x, origin.y);
    HWND hwnd =
        CreateWindowExW(dialog.exStyle, kDialogClass, dialog.title.c_str(),
                        dialog.style & ~kFrameStyles, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, owner, nullptr, instance, nullptr);
    if (hwnd == nullptr) {
        if (ownFont) {
            DeleteObject(font);
        }
        return nullptr;
    }
    // The state must exist before WM_SETFONT, which the default dialog work stores into it, and
    // before the controls are created.
    DialogState& state = AddDialogState(hwnd);
    state.font = font;
    state.ownsFont = ownFont;
    state.units = units;
    state.modal = modal;
    SetWindowLongW(hwnd, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!CreateItems(hwnd, instance, dialog, state)) {
        // Destroying the window also removes its state through WM_NCDESTROY.
        DestroyWindow(hwnd);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    const LRESULT focusFirst =
        SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The dialog procedure may have destroyed the dialog during WM_INITDIALOG.
    if (!IsWindow(hwnd)) {
        return nullptr;
    }
    if (focusFirst != 0 && first != nullptr && IsWindow(first)) {
        SetFocus(first);
    }
    if (!modal && (dialog.style & WS_VISIBLE)) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

}  // namespace platform::dialog
