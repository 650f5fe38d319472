/*
 * Makes the list font and measures the row height by selecting that font into the screen DC.
 */
#include "list_font.h"

#include "win32/gdi.h"
#include "win32/user.h"

namespace nuv {

constexpr int kSmallestMeasuredHeight = kMinRowHeight + 1;

HFONT CreateListFont(const CString& face, int size) {
    return CreateFontW(size, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

int MeasureRowHeight(const CString& face, int size) {
    HDC screen = GetDC(nullptr);
    HFONT font = CreateListFont(face, size);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    // Text 19 or more pixels high gives the row height; anything lower, such as 14, gives 18.
    return metrics.tmHeight >= kSmallestMeasuredHeight ? metrics.tmHeight : kMinRowHeight;
}

}  // namespace nuv
