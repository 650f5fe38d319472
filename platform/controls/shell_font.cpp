#include "shell_font.h"

#include "platform/surface.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::controls {

// Read from the display's description rather than through a screen DC: controls ask for it
// whenever they lay out or draw.
int ScreenDpi() {
    const int dpi = gdi::Display().dpi;
    return dpi > 0 ? dpi : 96;
}

int FontHeight(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(
        screen, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(metrics.tmHeight);
}

int ScaleToScreen(int pixels) {
    return pixels * ScreenDpi() / 96;
}

HFONT CreateShellFont(int points, bool bold) {
    const int height = -(points * ScreenDpi() + 36) / 72;
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       u"Tahoma");
}

}  // namespace platform::controls
