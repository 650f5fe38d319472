/*
 * Tests how contact and group rows are painted onto an in-memory GDI surface. The fixture points a
 * CDrawInfo at a DC covering a kWidth by kHeight surface, and tests read the result back through
 * At for pixels and OnlyText for the recorded text runs. DrawContactRow draws one row on a fresh
 * surface twice as tall, with the display dpi swapped in only for the call, and flattens it into a
 * Drawn so whole rows can be compared. The later tests compare rows drawn on another thread, rows
 * whose icon square alone was redrawn, and icons painted separately over the row colour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CDrawInfo.h"
#include "RowDrawing.h"
#include "StatusIcon.h"
#include "WidgetMetrics.h"
#include "platform/surface.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace protocol {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 20;

// Surface pixels are 0x00RRGGBB, COLORREF is 0x00BBGGRR.
std::uint32_t Pixel(COLORREF color) {
    // The red byte moves up to bits 16 to 23 and blue down to bits 0 to 7. For example, RGB(0x11,
    // 0x22, 0x33) is the COLORREF 0x00332211 and becomes the pixel 0x00112233.
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

class RowDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = std::make_shared<platform::gdi::Surface>(kWidth, kHeight);
        const RECT all{0, 0, kWidth, kHeight};
        hdc_ = platform::gdi::CreateSurfaceDC(surface_, POINT{0, 0}, all);
        info_.hdc = hdc_;
        info_.rect = all;
        info_.font = {-12, u"DejaVu Sans"};
    }
    void TearDown() override { DeleteDC(hdc_); }

    // Reads line y and then column x, so x must stay below kWidth and y below the surface's
    // height.
    std::uint32_t At(int x, int y) const { return surface_->Row(y)[x]; }
    // A point of the status icon's disc clear of the white marks some statuses carry.
    std::uint32_t IconCentre() const {
        // The icon is expected 2 pixels from the left edge and centred vertically in kHeight. This
        // point lies half the icon's width across and 4 pixels below its top, the same left offset
        // the icon test below uses at 96 dpi.
        return At(2 + kStatusIconSize / 2, (kHeight - kStatusIconSize) / 2 + 4);
    }

    std::optional<platform::gdi::TextRecord> OnlyText() const {
        // Exactly one text run is required, so a row that draws its name twice or not at all fails
        // the caller's ASSERT_TRUE.
        if (!surface_ || surface_->Texts().size() != 1) {
            return std::nullopt;
        }
        return surface_->Texts().front();
    }

    std::shared_ptr<platform::gdi::Surface> surface_;
    HDC hdc_ = nullptr;
    CDrawInfo info_;
};

TEST_F(RowDrawing, ContactRowShowsItsStatusIconAndName) {
    for (const ContactStatus status : kAllContactStatuses) {
        // Names the status in any failure inside this loop.
        SCOPED_TRACE(std::string(StatusWord(status)));
        CCLItem contact(nullptr, u"281045", u"Anna Berg", status);
        contact.Draw(&info_);
        EXPECT_EQ(IconCentre(), Pixel(StatusColor(status)));
        // The right-most pixel of the top line shows the background spans the full width, not just
        // the area behind the text.
        EXPECT_EQ(At(kWidth - 1, 0), Pixel(kRowBackground)) << "the whole row is painted";
        const auto text = OnlyText();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, u"Anna Berg");
        // The name must start at or after the indent, clear of the icon to its left.
        EXPECT_GE(text->rect.left, kTextIndent);
        EXPECT_EQ(text->color, IsOnlineStatus(status) ? kOnlineText : kOfflineText);
    }
}

TEST_F(RowDrawing, StatusColoursTellEveryStatusApart) {
    for (const ContactStatus a : kAllContactStatuses) {
        for (const ContactStatus b : kAllContactStatuses) {
            if (a != b) {
                EXPECT_NE(StatusColor(a), StatusColor(b));
            }
        }
    }
}

TEST_F(RowDrawing, LeftOutIconLeavesBackgroundForTheProgramsOwnIcon) {
    CCLItem contact(nullptr, u"281045", u"Anna Berg", ContactStatus::Online);
    // With showStatusIcon at 0, the icon's area must stay plain row background.
    info_.showStatusIcon = 0;
    contact.Draw(&info_);
    EXPECT_EQ(IconCentre(), Pixel(kRowBackground));
    EXPECT_TRUE(OnlyText());
}

TEST_F(RowDrawing, SelectedRowUsesTheHighlightColours) {
    CCLItem contact(nullptr, u"281045", u"Anna Berg", ContactStatus::Offline);
    info_.selected = 1;
    contact.Draw(&info_);
    // The bottom-right corner shows that the highlight fills the whole rectangle, while the icon
    // keeps its own status colour.
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), Pixel(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(IconCentre(), Pixel(StatusColor(ContactStatus::Offline)));
    const auto text = OnlyText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->color, GetSysColor(COLOR_HIGHLIGHTTEXT));
}

TEST_F(RowDrawing, RowsDrawWhereTheRectangleSays) {
    info_.rect = RECT{0, 10, kWidth, 20};
    CCLItem contact(nullptr, u"281045", u"Anna", ContactStatus::Online);
    contact.Draw(&info_);
    EXPECT_EQ(At(kWidth - 1, 9), 0u) << "nothing above the rectangle";
    EXPECT_EQ(At(kWidth - 1, 10), Pixel(kRowBackground));
    const auto text = OnlyText();
    ASSERT_TRUE(text);
    EXPECT_GE(text->rect.top, 10);
}

TEST_F(RowDrawing, GroupRowShowsItsNameOnTheGroupBand) {
    CCLGroup group(nullptr, u"Friends");
    group.Draw(&info_);
    EXPECT_EQ(At(kWidth - 1, 0), Pixel(kGroupBackground));
    // Even the point where a contact's icon would sit must show the group band's colour.
    EXPECT_EQ(IconCentre(), Pixel(kGroupBackground)) << "the program draws the group marker";
    const auto text = OnlyText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, u"Friends");
    EXPECT_EQ(text->color, kGroupText);
}

// A row as it comes out: its pixels and its texts.
struct Drawn {
    std::vector<std::uint32_t> pixels;
    std::vector<std::u16string> texts;
    // The defaulted comparison checks every pixel and every text in order, so EXPECT_EQ compares
    // whole rows.
    bool operator==(const Drawn&) const = default;
};

struct Look {
    ContactStatus status;
    bool selected;
    FontDescription font;
    int dpi;
    bool group = false;  // a group's row, named as the contact, in place of the contact's
};

// The row of a contact (or a group) in `look`, drawn on a surface of its own; with
// `iconRedrawnAs`, the contact then takes that status and its icon's square alone is drawn.
Drawn DrawContactRow(const Look& look, std::optional<ContactStatus> iconRedrawnAs = {}) {
    // The surface is twice kHeight, so the row's contents are centred in 40 lines; the icon test
    // computes `top` from this height.
    auto surface = std::make_shared<platform::gdi::Surface>(kWidth, kHeight * 2);
    const RECT all{0, 0, kWidth, kHeight * 2};
    HDC hdc = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, all);
    CDrawInfo info;
    info.hdc = hdc;
    info.rect = all;
    info.selected = look.selected ? 1 : 0;
    info.font = look.font;
    // The dpi is process-wide display state: it is saved here and restored after drawing so later
    // draws see the old value.
    const int dpi = platform::gdi::Display().dpi;
    platform::gdi::Display().dpi = look.dpi;
    CCLItem contact(nullptr, u"281045", u"Anna Berg", look.status);
    CCLGroup group(nullptr, u"Anna Berg");
    if (look.group) {
        group.Draw(&info);
    } else {
        contact.Draw(&info);
    }
    // Changes the status after the full draw and repaints only the icon square, using the look the
    // contact now reports.
    if (iconRedrawnAs) {
        contact.SetStatus(*iconRedrawnAs);
        DrawRowIconSquare(info, contact.GetRowContent().look);
    }
    platform::gdi::Display().dpi = dpi;
    DeleteDC(hdc);
    Drawn drawn;
    for (int y = 0; y < surface->Height(); ++y) {
        // Each line copies kWidth pixels, which is the surface's full width.
        drawn.pixels.insert(drawn.pixels.end(), surface->Row(y), surface->Row(y) + kWidth);
    }
    for (const auto& text : surface->Texts()) {
        drawn.texts.push_back(text.text);
    }
    return drawn;
}

// Rows are drawn with fonts, colours and icons kept from the rows before: each row must
// look as it does where nothing was kept, a thread of its own, however the look changed.
TEST(RowDrawingKeptObjects, EachRowLooksAsItDoesDrawnFirst) {
    const FontDescription small{-12, u"DejaVu Sans"};
    const FontDescription large{-16, u"DejaVu Sans"};
    // Neighbouring looks differ in status, selection, font size, dpi or row kind. The list ends by
    // returning to a plain online contact right after the group row, so anything kept from the
    // group row would show up there.
    const Look looks[] = {
        {ContactStatus::Online, false, small, 96},
        {ContactStatus::Away, false, small, 96},
        {ContactStatus::Away, true, small, 96},
        {ContactStatus::Away, false, large, 96},
        {ContactStatus::Away, false, small, 192},
        {ContactStatus::Occupied, false, small, 192},
        {ContactStatus::Occupied, false, small, 96},
        {ContactStatus::Online, false, small, 96, true},
        {ContactStatus::Online, false, small, 96},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(std::string(StatusWord(look.status)) + (look.selected ? " selected " : " ") +
                     (look.group ? "group " : "") + std::to_string(look.font.height) + " " +
                     std::to_string(look.dpi));
        Drawn first;
        // The first drawing runs on a new thread that holds none of this thread's kept objects.
        // This thread's drawing comes after all the earlier looks.
        std::thread([&] { first = DrawContactRow(look); }).join();
        EXPECT_EQ(DrawContactRow(look), first);
    }
}

// The icon a row shows is the status icon drawn over the row's colour, at every size.
TEST(RowDrawingKeptObjects, RowsShowTheStatusIconAsDrawnOverTheirColour) {
    for (const int dpi : {96, 192}) {
        for (const bool selected : {false, true}) {
            for (const ContactStatus status : kAllContactStatuses) {
                SCOPED_TRACE(std::string(StatusWord(status)) + " " + std::to_string(dpi));
                const Drawn row = DrawContactRow({status, selected, {-12, u"DejaVu Sans"}, dpi});
                // The expected square scales with dpi: at 192 the icon is twice kStatusIconSize
                // and starts 2 * 192 / 96 = 4 pixels in, centred in the 40-line height.
                const int size = kStatusIconSize * dpi / 96;
                const int left = 2 * dpi / 96;
                const int top = (kHeight * 2 - size) / 2;
                platform::gdi::Surface icon(size, size);
                const RECT square{0, 0, size, size};
                // The icon surface lives on the stack, so the shared_ptr gets a deleter that does
                // nothing.
                HDC hdc = platform::gdi::CreateSurfaceDC(
                    std::shared_ptr<platform::gdi::Surface>(&icon, [](auto*) {}), POINT{0, 0},
                    square);
                // Painting the row colour first means the icon's edges blend over the same
                // background the row uses, selected or not.
                HBRUSH brush =
                    CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : kRowBackground);
                FillRect(hdc, &square, brush);
                DeleteObject(brush);
                DrawStatusIcon(hdc, 0, 0, size, status);
                DeleteDC(hdc);
                for (int y = 0; y < size; ++y) {
                    // Rows are flattened line by line, so line top + y starts at index (top + y) *
                    // kWidth, and the icon begins `left` pixels in.
                    const auto* shown = row.pixels.data() + (top + y) * kWidth + left;
                    ASSERT_EQ(std::vector<std::uint32_t>(shown, shown + size),
                              std::vector<std::uint32_t>(icon.Row(y), icon.Row(y) + size))
                        << "row " << y << (selected ? " selected" : "");
                }
            }
        }
    }
}

// A row drawn with one status and then given another by its icon's square alone looks as the
// row drawn with the other status from the start, pixel for pixel and text for text.
TEST(RowIconSquare, RedrawnIconGivesTheRowOfTheNewStatus) {
    const FontDescription font{-12, u"DejaVu Sans"};
    for (const int dpi : {96, 192}) {
        for (const bool selected : {false, true}) {
            for (const ContactStatus from : kAllContactStatuses) {
                for (const ContactStatus to : kAllContactStatuses) {
                    if (IsOnlineStatus(from) != IsOnlineStatus(to)) {
                        continue;  // the text's colour changes too
                    }
                    SCOPED_TRACE(std::string(StatusWord(from)) + " to " +
                                 std::string(StatusWord(to)) + (selected ? " selected " : " ") +
                                 std::to_string(dpi));
                    // The row drawn with `to` from the start, compared below with the row drawn
                    // with `from` whose icon square alone was redrawn as `to`.
                    const Drawn whole = DrawContactRow({to, selected, font, dpi});
                    const Drawn redrawn = DrawContactRow({from, selected, font, dpi}, to);
                    EXPECT_EQ(redrawn, whole);
                }
            }
        }
    }
}

TEST(RowIconSquare, NothingElseTheRowDrawsReachesIntoTheSquare) {
    for (const int dpi : {96, 192}) {
        const int dpiBefore = platform::gdi::Display().dpi;
        // The dpi is changed only around StatusIconSquare and restored before any assertion can
        // return early.
        platform::gdi::Display().dpi = dpi;
        const RECT row{0, 10, kWidth, 10 + 2 * kHeight};
        const RECT square = StatusIconSquare(row);
        platform::gdi::Display().dpi = dpiBefore;
        const int size = kStatusIconSize * dpi / 96;
        EXPECT_EQ(square.right - square.left, size);
        EXPECT_EQ(square.bottom - square.top, size);
        EXPECT_EQ(square.top - row.top, row.bottom - square.bottom) << "centred in the row";
        EXPECT_LE(square.right, kTextIndent * dpi / 96) << "clear of the text";
    }
}

TEST_F(RowDrawing, NullRequestDrawsNothing) {
    CCLItem contact(nullptr, u"281045", u"Anna", ContactStatus::Online);
    // A null request must return without touching the fixture's surface, so no text is recorded
    // and the origin pixel stays 0.
    contact.Draw(nullptr);
    EXPECT_TRUE(surface_->Texts().empty());
    EXPECT_EQ(At(0, 0), 0u);
}

}  // namespace
}  // namespace protocol
