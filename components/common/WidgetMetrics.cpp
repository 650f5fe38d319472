#include "WidgetMetrics.h"

#include "platform/surface.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

constexpr int kDesignDpi = 96;
constexpr int kPointsPerInch = 72;

}  // namespace

// Read from the display's description rather than through a screen DC: widgets ask for it
// on every row they draw.
int ScreenDpi() {
    const int dpi = platform::gdi::Display().dpi;
    return dpi > 0 ? dpi : kDesignDpi;
}

int ScaleForScreen(int pixels) {
    return pixels * ScreenDpi() / kDesignDpi;
}

int PointsToFontHeight(int points) {
    return -((points * ScreenDpi() + kPointsPerInch / 2) / kPointsPerInch);
}

int FontLineHeight(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}
