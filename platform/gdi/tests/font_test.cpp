// Fonts from the fixed device set: height convention, face mapping, metrics and extents.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"

namespace platform::gdi {
namespace {

using namespace testing;

// Builds a font for the given height, weight and italic flag. The face name is cut to LF_FACESIZE
// - 1 units, and the zeroed LOGFONTW gives it its terminator. The caller owns the returned handle.
HFONT MakeFont(LONG height, std::u16string_view face, LONG weight = FW_NORMAL, BYTE italic = 0) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

class FontTest : public ::testing::Test {
  protected:
    // Selects the font only while the metrics are read, and the Selected guard puts the previous
    // font back on return. The result therefore depends only on the font passed in, not on what
    // the device context held before.
    TEXTMETRICW Metrics(HFONT font) {
        Selected selected(canvas.dc, font);
        TEXTMETRICW tm{};
        EXPECT_TRUE(GetTextMetricsW(canvas.dc, &tm));
        return tm;
    }
    // Measures text in the given font and puts the previous font back afterwards. The length
    // passes as the string view's size, so no terminator is needed.
    SIZE Extent(HFONT font, std::u16string_view text) {
        Selected selected(canvas.dc, font);
        SIZE size{};
        EXPECT_TRUE(
            GetTextExtentPoint32W(canvas.dc, text.data(), static_cast<int>(text.size()), &size));
        return size;
    }

    // 200 by 60 pixels. The fallback test below copies exactly 200 * 60 pixels from this surface.
    Canvas canvas{200, 60};
};

// Worked example: for -13 the character height tmHeight - tmInternalLeading is 13, and the leading
// is above zero. For +13 the whole cell, ascent plus descent, is 13.
TEST_F(FontTest, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight) {
    for (LONG size : {9, 13, 16, 24}) {
        const TEXTMETRICW character = Metrics(MakeFont(-size, u"Tahoma"));
        EXPECT_EQ(character.tmHeight - character.tmInternalLeading, size) << size;
        EXPECT_GT(character.tmInternalLeading, 0) << size;
        const TEXTMETRICW cell = Metrics(MakeFont(size, u"Tahoma"));
        EXPECT_EQ(cell.tmHeight, size) << size;
        EXPECT_EQ(cell.tmAscent + cell.tmDescent, cell.tmHeight) << size;
    }
}

TEST_F(FontTest, AbsurdHeightsAreBoundedAndZeroIsTheSystemSize) {
    // LONG's minimum has no positive counterpart, so negating it would overflow. The test only
    // needs a height between 1 and 2048 for it and for both million-pixel requests.
    for (LONG height : {std::numeric_limits<LONG>::min(), LONG{-1000000}, LONG{1000000}}) {
        const TEXTMETRICW tm = Metrics(MakeFont(height, u"Tahoma"));
        EXPECT_GT(tm.tmHeight, 0) << height;
        EXPECT_LE(tm.tmHeight, 2048) << height;
    }
    const TEXTMETRICW zero = Metrics(MakeFont(0, u"Tahoma"));
    // A zero height gives a 12 px character height, the same size a fresh device context has (see
    // SystemFontIsNinePointsOfTheSansFace).
    EXPECT_EQ(zero.tmHeight - zero.tmInternalLeading, 12);
}

TEST_F(FontTest, MinusThirteenDrawsCapitalsAboutTenPixelsHigh) {
    // DejaVu Sans capitals are 0.73 em high: 13 px characters give 9-10 px capitals.
    Selected font(canvas.dc, MakeFont(-13, u"Tahoma"));
    // A transparent background keeps the text cell from being filled, so only the glyph's own
    // pixels count as ink.
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutW(canvas.dc, 10, 10, u"H", 1);
    // The height of the ink's bounds, measured against the white canvas, is the drawn height of
    // the capital.
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_GE(ink.bottom - ink.top, 9);
    EXPECT_LE(ink.bottom - ink.top, 10);
}

TEST_F(FontTest, WindowsFacesMapToTheDeviceFamilies) {
    // 20 UTF-16 units, which the monospace check below multiplies by the width of one character.
    const std::u16string text = u"Hamburgefonstiv 0123";
    const SIZE sans = Extent(MakeFont(-12, u"DejaVu Sans"), text);
    for (std::u16string_view face :
         {u"Tahoma", u"MS Shell Dlg", u"Arial", u"Segoe UI", u"", u"No Such Face"}) {
        const SIZE mapped = Extent(MakeFont(-12, face), text);
        // Narrows each UTF-16 unit to a char only so the face name can appear in the failure
        // message.
        EXPECT_EQ(mapped.cx, sans.cx) << std::string(face.begin(), face.end());
    }
    const SIZE mono = Extent(MakeFont(-12, u"Courier New"), text);
    EXPECT_EQ(mono.cx, Extent(MakeFont(-12, u"DejaVu Sans Mono"), text).cx);
    // In a monospaced face the string is its length times one character's width, here 20 * the
    // width of "i".
    EXPECT_EQ(mono.cx,
              static_cast<LONG>(text.size()) * Extent(MakeFont(-12, u"Courier New"), u"i").cx);
    const SIZE serif = Extent(MakeFont(-12, u"Times New Roman"), text);
    EXPECT_EQ(serif.cx, Extent(MakeFont(-12, u"DejaVu Serif"), text).cx);
    // The serif family must measure differently from the sans one, so a serif request that
    // silently fell back to sans would fail here.
    EXPECT_NE(serif.cx, sans.cx);
}

TEST_F(FontTest, TextFaceIsTheRequestedName) {
    Selected font(canvas.dc, MakeFont(-12, u"Tahoma"));
    WCHAR face[LF_FACESIZE] = {};
    // 7 is the six letters of "Tahoma" plus the terminator.
    EXPECT_EQ(GetTextFaceW(canvas.dc, LF_FACESIZE, face), 7);
    EXPECT_EQ(std::u16string(face), u"Tahoma");
    // With no buffer the call still reports the length needed.
    EXPECT_EQ(GetTextFaceW(canvas.dc, 0, nullptr), 7);
    WCHAR shortBuffer[4] = {};
    // A 4-unit buffer holds three letters and the terminator, so the name is cut to "Tah".
    GetTextFaceW(canvas.dc, 4, shortBuffer);
    EXPECT_EQ(std::u16string(shortBuffer), u"Tah");
}

TEST_F(FontTest, BoldIsWiderAndItalicLeansRight) {
    const std::u16string text = u"Bold text";
    EXPECT_GT(Extent(MakeFont(-12, u"Tahoma", FW_BOLD), text).cx,
              Extent(MakeFont(-12, u"Tahoma"), text).cx);
    EXPECT_EQ(Metrics(MakeFont(-12, u"Tahoma", FW_BOLD)).tmWeight, FW_BOLD);

    // Clears the canvas before each drawing so the ink of the previous letter is not counted
    // again.
    auto inkOf = [&](HFONT font) {
        canvas.Clear(kWhite);
        Selected selected(canvas.dc, font);
        TextOutW(canvas.dc, 10, 10, u"l", 1);
        return canvas.InkBounds(kWhite);
    };
    const RECT upright = inkOf(MakeFont(-30, u"Tahoma"));
    const RECT slanted = inkOf(MakeFont(-30, u"Tahoma", FW_NORMAL, 1));
    // At -30 px the slant moves the top of the "l" right of its foot, which widens its ink bounds.
    EXPECT_GT(slanted.right - slanted.left, upright.right - upright.left);
}

TEST_F(FontTest, ExtentsGrowWithTextAndSizeAndRepeatExactly) {
    // Created once and measured only at the end, after many other fonts were made, to show that
    // its extent does not drift.
    HFONT font = MakeFont(-12, u"Tahoma");
    LONG previous = 0;
    const std::u16string text = u"Messages from Alice";
    // Each longer prefix must measure strictly wider, including the prefixes that end in a space.
    for (std::size_t length = 1; length <= text.size(); ++length) {
        const SIZE size = Extent(MakeFont(-12, u"Tahoma"), text.substr(0, length));
        EXPECT_GT(size.cx, previous) << length;
        previous = size.cx;
    }
    const SIZE first = Extent(font, text);
    // A second font with the same settings must give the same width as the first.
    EXPECT_EQ(Extent(MakeFont(-12, u"Tahoma"), text).cx, first.cx);
    EXPECT_LT(first.cx, Extent(MakeFont(-16, u"Tahoma"), text).cx);
}

TEST_F(FontTest, ExtentExReportsWhatFitsAndPartialExtents) {
    // Courier New is monospaced, so every width below is a multiple of one character's width.
    Selected font(canvas.dc, MakeFont(-12, u"Courier New"));
    SIZE one{};
    GetTextExtentPoint32W(canvas.dc, u"x", 1, &one);
    int fit = -1;
    int partial[5] = {};
    SIZE size{};
    // The limit is three characters' width. "fit" counts the characters that fit within it, and
    // "partial" receives the width up to and including each character.
    ASSERT_TRUE(GetTextExtentExPointW(canvas.dc, u"abcde", 5, 3 * one.cx, &fit, partial, &size));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(partial[0], one.cx);
    EXPECT_EQ(partial[4], 5 * one.cx);
    // The full size still covers all five characters, not only those that fit.
    EXPECT_EQ(size.cx, 5 * one.cx);
    // A negative count is refused.
    EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, u"x", -1, &size));
}

TEST_F(FontTest, SystemFontIsNinePointsOfTheSansFace) {
    // No font is selected here, so these are the metrics of the device context's default font.
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(canvas.dc, LF_FACESIZE, face);
    EXPECT_EQ(std::u16string(face), u"Tahoma");
}

// A multiset keeps duplicate names, so the test can also check how many entries each family
// produced. Returning 1 asks for enumeration to go on.
int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
    auto* families = reinterpret_cast<std::multiset<std::u16string>*>(param);
    families->insert(font->lfFaceName);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    return 1;
}

TEST_F(FontTest, EnumeratesExactlyTheDeviceFamiliesUnderTheDeviceNames) {
    std::multiset<std::u16string> families;
    // With no family name, one entry comes per family, under its listed name.
    EnumFontFamiliesW(canvas.dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
    EXPECT_EQ(families,
              (std::multiset<std::u16string>{u"Tahoma", u"Courier New", u"Times New Roman"}));
    // A family is found by its listed name and by its own.
    for (const char16_t* name : {u"tahoma", u"DejaVu Sans"}) {
        families.clear();
        EnumFontFamiliesW(canvas.dc, name, CollectFamily, reinterpret_cast<LPARAM>(&families));
        EXPECT_EQ(families,
                  (std::multiset<std::u16string>{u"Tahoma", u"Tahoma"}));  // regular, bold
    }
}

// Each listed name draws with its own family, so choosing it from a list changes the text.
TEST_F(FontTest, EveryListedNameDrawsItsOwnFamily) {
    // The family names come from the same enumeration as the previous test, which showed three
    // distinct names.
    std::multiset<std::u16string> families;
    EnumFontFamiliesW(canvas.dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
    std::set<LONG> widths;
    for (const std::u16string& name : families) {
        // 20 px is large enough that families of similar width still differ by whole pixels.
        HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 name.c_str());
        HGDIOBJ old = SelectObject(canvas.dc, font);
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, u"Wide mill", 9, &size);
        // The old font goes back in before the new one is deleted, so the device context never
        // holds a deleted font.
        SelectObject(canvas.dc, old);
        DeleteObject(font);
        widths.insert(size.cx);
    }
    // One distinct width per listed family proves that no two of the names drew with the same
    // face.
    EXPECT_EQ(widths.size(), families.size());
}

// Counts its calls and returns 0, which asks the enumeration to stop after the first family.
int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return 0;
}

TEST_F(FontTest, EnumerationStopsWhenTheCallbackSaysSo) {
    int calls = 0;
    // The enumeration returns the callback's last value, here 0.
    EXPECT_EQ(EnumFontFamiliesW(canvas.dc, nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)),
              0);
    EXPECT_EQ(calls, 1);
}

// Characters the device's faces lack are drawn from a fallback face: each looks like
// itself, where missing characters would all be the same empty box.
TEST_F(FontTest, CharactersTheFaceLacksComeFromAFallbackFace) {
    // Returns the whole surface, read as one run from row 0 onwards. It uses a fresh Tahoma font
    // at -16 px on a white canvas, so two drawings compare pixel by pixel.
    const auto drawn = [this](std::u16string_view text) {
        canvas.Clear(kWhite);
        Selected selected(canvas.dc, MakeFont(-16, u"Tahoma"));
        TextOutW(canvas.dc, 0, 0, text.data(), static_cast<int>(text.size()));
        return std::vector<std::uint32_t>(canvas.surface->Row(0),
                                          canvas.surface->Row(0) + 200 * 60);
    };
    const auto missing = drawn(u"\uE000");  // private use: no face has it
    // Chinese, Japanese kana, Korean, and an emoji (a surrogate pair).
    for (const std::u16string text : {u"\u4E2D", u"\u3042", u"\uD55C", u"\U0001F600"}) {
        const auto glyph = drawn(text);
        // The message shows the first UTF-16 unit, which for the emoji is its high surrogate.
        EXPECT_NE(glyph, missing) << "U+" << std::hex << static_cast<unsigned>(text[0]);
        // Compared with a space as well, so a character that came out blank also fails.
        EXPECT_NE(glyph, drawn(u" ")) << "U+" << std::hex << static_cast<unsigned>(text[0]);
    }
    // Two different ideographs must look different, so the fallback is not drawing one shared
    // shape for all of them.
    EXPECT_NE(drawn(u"\u4E2D"), drawn(u"\u6587"));
}

}  // namespace
}  // namespace platform::gdi
