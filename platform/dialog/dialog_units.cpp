/*
 * Converts dialog units to pixels. BaseUnitsOf measures a font on the screen DC and keeps the 4 by
 * 8 defaults when measuring fails. ToPixels scales a rectangle's position and size by those base
 * units.
 */
#include "dialog_units.h"

#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

int Scale(int value, int units, int divisor) {
    // Rounded to the nearest pixel, as MulDiv does.
    const long long product = static_cast<long long>(value) * units;
    // Half the divisor is added away from zero before the truncating division. With 7 units at
    // base width 6, 42 becomes (42 + 2) / 4 = 11, and -42 becomes -11.
    return static_cast<int>((product >= 0 ? product + divisor / 2 : product - divisor / 2) /
                            divisor);
}

}  // namespace

BaseUnits BaseUnitsOf(HFONT font) {
    static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    SIZE extent{};
    const bool measured =
        GetTextMetricsW(screen, &metrics) && GetTextExtentPoint32W(screen, kAlphabet, 52, &extent);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    BaseUnits units;
    if (measured && extent.cx > 0 && metrics.tmHeight > 0) {
        // cx/26 is twice the average width over the 52 letters; adding one and halving rounds it.
        // An extent of 312 gives 12, then (12 + 1) / 2 = 6.
        units.x = static_cast<int>((extent.cx / 26 + 1) / 2);
        units.y = static_cast<int>(metrics.tmHeight);
    }
    return units;
}

RECT ToPixels(const BaseUnits& units, int x, int y, int cx, int cy) {
    const int left = Scale(x, units.x, 4);
    const int top = Scale(y, units.y, 8);
    return {left, top, left + Scale(cx, units.x, 4), top + Scale(cy, units.y, 8)};
}

}  // namespace platform::dialog
