// System colours, metrics and parameters of the handheld's screen.
#include "user/system_parameters.h"

#include <array>
#include <mutex>

#include "platform/clock.h"
#include "platform/surface.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// The navigation bar across the top of the screen, at 96 dpi.
constexpr int kNavigationBarHeight = 26;

constexpr std::array<COLORREF, COLOR_STATICTEXT + 1> kSystemColors = {
    RGB(236, 234, 230),  // scroll bar track
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(212, 208, 200),  // static control background
    RGB(0, 0, 0),        // static control text
};

bool ValidColorIndex(int index) {
    return index >= 0 && index < static_cast<int>(kSystemColors.size());
}

}  // namespace

int ScaledToDisplay(int pixels) {
    return pixels * gdi::Display().dpi / 96;
}

RECT ScreenRect() {
    return RECT{0, 0, gdi::Display().width, gdi::Display().height};
}

RECT WorkArea() {
    RECT area = ScreenRect();
    area.top = ScaledToDisplay(kNavigationBarHeight);
    return area;
}

}  // namespace platform::user

using namespace platform::user;

DWORD GetSysColor(int index) {
    return ValidColorIndex(index) ? kSystemColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    // Each is made on first use and kept, so later uses (every frame and scroll bar drawn)
    // read it without taking a lock.
    struct Slot {
        std::once_flag made;
        HBRUSH brush = nullptr;
    };
    static std::array<Slot, kSystemColors.size()> brushes;
    if (!ValidColorIndex(index)) {
        return nullptr;
    }
    Slot& slot = brushes[static_cast<std::size_t>(index)];
    std::call_once(slot.made, [&slot, index] {
        slot.brush = CreateSolidBrush(kSystemColors[static_cast<std::size_t>(index)]);
    });
    return slot.brush;
}

int GetSystemMetrics(int index) {
    const auto& display = platform::gdi::Display();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return display.width;
        case SM_CYSCREEN:
            return display.height;
        case SM_CYFULLSCREEN:
            return display.height - ScaledToDisplay(kNavigationBarHeight);
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return ScaledToDisplay(13);
        case SM_CYCAPTION:
        case SM_CYMENU:
            return ScaledToDisplay(kNavigationBarHeight);
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXEDGE:
        case SM_CYEDGE:
            return ScaledToDisplay(2);
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return ScaledToDisplay(32);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return ScaledToDisplay(16);
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return ScaledToDisplay(4);
        default:
            return 0;
    }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* pvParam, UINT) {
    if (action != SPI_GETWORKAREA || !pvParam) {
        return FALSE;
    }
    *static_cast<RECT*>(pvParam) = WorkArea();
    return TRUE;
}

UINT GetDoubleClickTime() {
    return 500;
}

BOOL MessageBeep(UINT) {
    return TRUE;
}
