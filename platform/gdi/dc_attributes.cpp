// Colours, modes, text alignment, viewport origin and device capabilities of a DC.
#include "gdi/device_context.h"

namespace gdi = platform::gdi;

namespace {

// Sets one attribute and returns its old value, or `failure` for a bad handle.
template <class T, class Member>
T Exchange(HDC hdc, Member member, T value, T failure) {
    // The old value is read before the new one is written, so the caller gets what was in force
    // before this call. A handle with no DC changes nothing.
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return failure;
    }
    T previous = (*dc).*member;
    (*dc).*member = value;
    return previous;
}

template <class T, class Member>
T Read(HDC hdc, Member member, T failure) {
    auto dc = gdi::FindDc(hdc);
    // Returns the current value, or failure when FindDc finds no DC for the handle.
    return dc ? (*dc).*member : failure;
}

}  // namespace

int SetBkMode(HDC hdc, int mode) {
    // Any other mode is refused with 0 before the handle is looked up, and the DC's mode is left
    // as it was.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return Exchange(hdc, &gdi::DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) {
    return Read(hdc, &gdi::DeviceContext::bkMode, 0);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    // Only the low 24 colour bits are stored, so 0x01FF0000 is kept as 0x00FF0000.
    return Exchange(hdc, &gdi::DeviceContext::bkColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) {
    return Read(hdc, &gdi::DeviceContext::bkColor, CLR_INVALID);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return Exchange(hdc, &gdi::DeviceContext::textColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) {
    return Read(hdc, &gdi::DeviceContext::textColor, CLR_INVALID);
}

UINT SetTextAlign(HDC hdc, UINT align) {
    return Exchange(hdc, &gdi::DeviceContext::textAlign, align, GDI_ERROR);
}
UINT GetTextAlign(HDC hdc) {
    return Read(hdc, &gdi::DeviceContext::textAlign, GDI_ERROR);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return FALSE;
    }
    // The old origin is written out only when the caller asks for it; a null previous still sets
    // the new one.
    if (previous != nullptr) {
        *previous = dc->viewport;
    }
    // The new origin replaces the old one rather than adding to it; ToSurface adds it on top of
    // the DC's origin.
    dc->viewport = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
    auto dc = gdi::FindDc(hdc);
    if (!dc || origin == nullptr) {
        return FALSE;
    }
    *origin = dc->viewport;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    // Apart from the handle check, every answer comes from the shared display config, not from the
    // DC's own surface.
    if (!gdi::FindDc(hdc)) {
        return 0;
    }
    const gdi::DisplayConfig& display = gdi::Display();
    constexpr int kMillimetresPerInch10 = 254;
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // Millimetres are pixels * 25.4 / dpi, kept in integers through tenths: 1920 pixels at
            // 96 dpi gives 1920 * 254 / 960 = 508.
            return display.width * kMillimetresPerInch10 / (10 * display.dpi);
        case VERTSIZE:
            return display.height * kMillimetresPerInch10 / (10 * display.dpi);
        case HORZRES:
            return display.width;
        case VERTRES:
            return display.height;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;  // more than 256 colours
        case RASTERCAPS:
            return RC_BITBLT | RC_STRETCHBLT;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return display.dpi;
        default:
            return 0;
    }
}
