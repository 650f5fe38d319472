/*
 * Checks how a FontDescription (a height and a face) becomes a GDI logical font, a created screen
 * font, a row height and the default system description. The logical-font test compares fields
 * directly. The other tests select created fonts into the screen device context through
 * MeasureOnScreen and compare what GDI reports. Each test that creates a font deletes it only
 * after measuring, once MeasureOnScreen has put the previous font back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontDescription.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// What the screen makes of `font`: its metrics and the face it reports.
struct OnScreen {
    TEXTMETRICW metrics{};
    std::u16string face;
};

// Selects the font into the screen DC only long enough to read its metrics and face, then restores
// the previous object before releasing the DC, so the caller can delete the font afterwards.
OnScreen MeasureOnScreen(HGDIOBJ font) {
    OnScreen result;
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    GetTextMetricsW(screen, &result.metrics);
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, face);
    result.face = face;
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return result;
}

TEST(FontDescription, LogicalFontCarriesHeightFaceAndWeightOnly) {
    struct Case {
        FontDescription font;
        FontWeight weight;
        LONG lfWeight;
        std::u16string face;
    };
    const std::u16string longFace(40, u'x');
    const std::vector<Case> cases = {
        {{-12, u"Tahoma"}, FontWeight::kNormal, FW_NORMAL, u"Tahoma"},
        {{14, u"DejaVu Sans"}, FontWeight::kBold, FW_BOLD, u"DejaVu Sans"},
        {{0, u""}, FontWeight::kNormal, FW_NORMAL, u""},
        // A logical font holds 31 characters of a face and its terminating zero.
        {{-9, CString(longFace)}, FontWeight::kNormal, FW_NORMAL, longFace.substr(0, 31)},
    };
    for (const Case& c : cases) {
        // The face is narrowed one character at a time for the trace label, which reads correctly
        // for the ASCII faces used here.
        SCOPED_TRACE(std::string(c.face.begin(), c.face.end()));
        const LOGFONTW logical = LogicalFont(c.font, c.weight);
        // The height passes through unchanged, sign included: a negative value asks GDI for a
        // character height and a positive one for a cell height.
        EXPECT_EQ(logical.lfHeight, c.font.height);
        EXPECT_EQ(logical.lfWeight, c.lfWeight);
        EXPECT_EQ(std::u16string(logical.lfFaceName), c.face);
        EXPECT_EQ(logical.lfWidth, 0);
        EXPECT_EQ(logical.lfItalic, 0);
        EXPECT_EQ(logical.lfUnderline, 0);
        EXPECT_EQ(logical.lfStrikeOut, 0);
        EXPECT_EQ(logical.lfCharSet, DEFAULT_CHARSET);
    }
}

TEST(FontDescription, ScreenFontHasTheDescribedFaceHeightAndWeight) {
    HFONT bold = CreateScreenFont({-20, u"DejaVu Sans"}, FontWeight::kBold);
    ASSERT_NE(bold, nullptr);
    const OnScreen drawn = MeasureOnScreen(bold);
    DeleteObject(bold);
    EXPECT_EQ(drawn.face, u"DejaVu Sans");
    EXPECT_EQ(drawn.metrics.tmWeight, FW_BOLD);
    // Asking for -20 requests a 20-pixel character height, which is the cell height minus its
    // internal leading.
    EXPECT_EQ(drawn.metrics.tmHeight - drawn.metrics.tmInternalLeading, 20);
}

TEST(FontDescription, RowsAreAsHighAsTheTextButNeverBelowTheMinimum) {
    for (const int height : {-8, -11, -20, -30, 12, 40}) {
        SCOPED_TRACE(height);
        const FontDescription font{height, u"Tahoma"};
        HFONT created = CreateScreenFont(font);
        const LONG textHeight = MeasureOnScreen(created).metrics.tmHeight;
        DeleteObject(created);
        EXPECT_EQ(MeasureRowHeight(font), std::max<int>(textHeight, kMinRowHeight));
    }
    EXPECT_EQ(MeasureRowHeight({-8, u"Tahoma"}), kMinRowHeight);
    EXPECT_GE(MeasureRowHeight({-30, u"Tahoma"}), 30);
}

// A font setting nobody chose yet reads as the system font's face with a character height
// of its ascent.
TEST(FontDescription, SystemFontDescriptionIsTheSystemFontsFaceAndAscent) {
    const OnScreen stock = MeasureOnScreen(GetStockObject(SYSTEM_FONT));
    ASSERT_GT(stock.metrics.tmAscent, 0);
    EXPECT_EQ(SystemFontDescription(),
              (FontDescription{-stock.metrics.tmAscent, CString(stock.face)}));
}

}  // namespace
