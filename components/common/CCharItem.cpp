/*
 * Draws and measures a single UTF-16 unit with the device context's selected font.
 */
#include "CCharItem.h"

#include "win32/gdi.h"

void CCharItem::Draw(HWND, HDC dc, POINT at) {
    ExtTextOutW(dc, at.x, at.y, 0, nullptr, &ch_, 1, nullptr);
}

SIZE CCharItem::GetSize(HDC dc) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, &ch_, 1, &size);
    return size;
}
