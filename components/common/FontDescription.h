// A font as the settings store it and the windows draw with it: the height in the
// logical-font convention (negative = character height in pixels, positive = cell height,
// 0 = the system font's height) and the face name. The value goes unchanged from the
// settings to every window that draws text in it, and only this file turns it into a GDI
// font, so every window reads a font setting alike.
#pragma once

#include "CString.h"
#include "win32/gdi.h"

struct FontDescription {
    int height = 0;
    CString face;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

enum class FontWeight { kNormal, kBold };

// The logical font of `font` in `weight`: upright, plain, default character set; a face
// longer than a logical font holds is cut.
LOGFONTW LogicalFont(const FontDescription& font, FontWeight weight = FontWeight::kNormal);
// A new font made from LogicalFont; the caller deletes it with DeleteObject.
HFONT CreateScreenFont(const FontDescription& font, FontWeight weight = FontWeight::kNormal);

// A list of equal rows, such as the contact list, makes each row as high as the text of its
// font on the screen, but never lower than this at 96 dpi (and as much more as the screen is
// denser), which leaves the status icons a margin.
inline constexpr int kMinRowHeight = 18;
int MeasureRowHeight(const FontDescription& font);

// What a font setting reads as until the user chooses one: the face of the screen's system
// font and minus its ascent as the height. An empty description when there is no screen.
FontDescription SystemFontDescription();
