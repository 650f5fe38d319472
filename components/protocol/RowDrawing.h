// How the library paints a contact-list row: the whole rectangle (the program caches rows as
// bitmaps, so nothing may show through), an optional status icon, and one line of text.
#pragma once

#include <optional>

#include "CDrawInfo.h"
#include "ContactStatus.h"

namespace protocol {

// Unselected rows use the contact list's own background, so a cached row blends in.
inline constexpr COLORREF kRowBackground = RGB(224, 224, 255);
inline constexpr COLORREF kGroupBackground = RGB(200, 200, 240);
inline constexpr COLORREF kOnlineText = RGB(0, 0, 0);
inline constexpr COLORREF kOfflineText = RGB(100, 100, 100);
inline constexpr COLORREF kGroupText = RGB(0, 0, 96);
// Room for the program's group marker or the status icon, left of the text, at 96 dpi (it
// grows with the screen's dots per inch, as the icons do).
inline constexpr int kTextIndent = 22;

struct RowLook {
    COLORREF background = kRowBackground;
    COLORREF textColor = kOnlineText;
    bool bold = false;
    std::optional<ContactStatus> icon;  // drawn unless the request leaves it out
    bool operator==(const RowLook&) const = default;
};

// Everything a row shows but the request's part (place, selection, font).
struct RowContent {
    CString text;
    RowLook look;
};

// The square DrawRow gives the status icon in a row drawn at `row`; nothing else DrawRow
// draws reaches into it.
RECT StatusIconSquare(const RECT& row);

// Selected rows take the system's highlight colours instead of the look's.
void DrawRow(const CDrawInfo& info, const CString& text, const RowLook& look);
// What DrawRow draws in StatusIconSquare(info.rect) alone, the square's background under the
// icon: for a row whose icon is all that changed.
void DrawRowIconSquare(const CDrawInfo& info, const RowLook& look);

}  // namespace protocol
