#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CDrawInfo.h"
#include "RowDrawing.h"
#include "StatusIcon.h"
#include "platform/surface.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace protocol {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 20;

// Surface pixels are 0x00RRGGBB, COLORREF is 0x00BBGGRR.
std::uint32_t Pixel(COLORREF color) {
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

    std::uint32_t At(int x, int y) const { return surface_->Row(y)[x]; }
    // A point of the status icon's disc clear of the white marks some statuses carry.
    std::uint32_t IconCentre() const {
        return At(2 + kStatusIconSize / 2, (kHeight - kStatusIconSize) / 2 + 4);
    }

    std::optional<platform::gdi::TextRecord> OnlyText() const {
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
        SCOPED_TRACE(std::string(StatusWord(status)));
        CCLItem contact(nullptr, u"281045", u"Anna Berg", status);
        contact.Draw(&info_);
        EXPECT_EQ(IconCentre(), Pixel(StatusColor(status)));
        EXPECT_EQ(At(kWidth - 1, 0), Pixel(kRowBackground)) << "the whole row is painted";
        const auto text = OnlyText();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, u"Anna Berg");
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
    info_.showStatusIcon = 0;
    contact.Draw(&info_);
    EXPECT_EQ(IconCentre(), Pixel(kRowBackground));
    EXPECT_TRUE(OnlyText());
}

TEST_F(RowDrawing, SelectedRowUsesTheHighlightColours) {
    CCLItem contact(nullptr, u"281045", u"Anna Berg", ContactStatus::Offline);
    info_.selected = 1;
    contact.Draw(&info_);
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
    EXPECT_EQ(IconCentre(), Pixel(kGroupBackground)) << "the program draws the group marker";
    const auto text = OnlyText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, u"Friends");
    EXPECT_EQ(text->color, kGroupText);
}

TEST_F(RowDrawing, NullRequestDrawsNothing) {
    CCLItem contact(nullptr, u"281045", u"Anna", ContactStatus::Online);
    contact.Draw(nullptr);
    EXPECT_TRUE(surface_->Texts().empty());
    EXPECT_EQ(At(0, 0), 0u);
}

}  // namespace
}  // namespace protocol
