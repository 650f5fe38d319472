// The picture grid as a person uses it: the pad moves the frame, Enter or a tap picks, the parent
// hears WM_USER + 1 and reads the picked picture's file and code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CImageList.h"
#include "widget_window.h"
#include "win32/user.h"

namespace {

// AddPictures adds this many by default; the pad test walks them as rows of four.
constexpr int kPictures = 10;
constexpr int kGridWidth = 100;  // four 22-pixel cells to a row

class ImageListTest : public widget_test::WidgetWindow {
  protected:
    // Ten 16 x 16 pictures in colours 0x100000, 0x200000, ... with codes ":0" to ":9".
    void AddPictures(int count = kPictures) {
        for (int i = 0; i < count; ++i) {
            // The digit makes the file name and the code differ per picture: index 3 gives p3.gif
            // and :3.
            const std::u16string digit(1, static_cast<char16_t>(u'0' + i));
            const auto picture = MakePicture(u"p" + digit + u".gif", ColourOf(i));
            files_.push_back(picture.path);
            // AddImage returns 1 for an accepted picture; files_ keeps the paths in the order
            // added, so files_[i] is picture i.
            ASSERT_EQ(grid_.AddImage(picture.path, u":" + digit), 1);
        }
    }
    // Index 0 gives 0x100000 and index 9 gives 0xA00000, so each picture has a colour of its own
    // that AreaOf can find on screen.
    static std::uint32_t ColourOf(int index) { return static_cast<std::uint32_t>(index + 1) << 20; }
    void CreateGrid(int height = 120) {
        // The grid sits 20 pixels below the parent's top, kGridWidth wide and height tall, with
        // control id 111; focus and an idle pass follow so the keys reach it and it is drawn
        // before a test looks.
        ASSERT_EQ(grid_.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                               {0, 20, kGridWidth, 20 + height}, parent_, 111),
                  1);
        grid_.SetFocus();
        driver_.Idle();
    }
    CString WindowText() {
        WCHAR text[64] = {};
        GetWindowTextW(grid_.GetHWND(), text, 64);
        return text;
    }
    // Gathers the wParam of each WM_USER + 1 the parent received, which the tests compare with
    // picture indices, and checks each such message names the grid in lParam.
    std::vector<WPARAM> Picks() const {
        std::vector<WPARAM> picks;
        for (const auto& pick : Received(WM_USER + 1)) {
            EXPECT_EQ(pick.lParam, reinterpret_cast<LPARAM>(grid_.GetHWND()));
            picks.push_back(pick.wParam);
        }
        return picks;
    }

    CImageList grid_;
    std::vector<std::u16string> files_;
};

TEST_F(ImageListTest, PadMovesTheCurrentPictureAndEnterPicksIt) {
    CreateGrid();
    AddPictures();
    EXPECT_EQ(grid_.GetImagesCount(), kPictures);
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u":0");
    for (const char* key : {"right", "right", "down", "down", "left"}) {
        driver_.Key(key);
    }
    // 0 -> 1 -> 2 -> 6 -> 9 (nothing under 6, the last row is below) -> 8
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u":8");
    EXPECT_EQ(grid_.GetCurrentItemFileName().Str(), files_[8]);
    EXPECT_EQ(WindowText().Str(), u":8");
    // Moving the frame sends no notice; only the Enter below does.
    EXPECT_TRUE(Picks().empty());
    driver_.Key("enter");
    EXPECT_EQ(Picks(), (std::vector<WPARAM>{8}));
}

TEST_F(ImageListTest, TapPicksThePictureUnderTheStylus) {
    CreateGrid();
    AddPictures();
    const auto fifth = AreaOf(ColourOf(5), grid_.GetHWND());
    ASSERT_TRUE(fifth.has_value());
    // The picture is drawn at its own 16-pixel width inside its cell.
    EXPECT_EQ(fifth->right - fifth->left, 16);
    // Tapping the middle of the drawn picture both moves the frame to it and picks it.
    driver_.Tap((fifth->left + fifth->right) / 2, (fifth->top + fifth->bottom) / 2);
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u":5");
    EXPECT_EQ(Picks(), (std::vector<WPARAM>{5}));
}

TEST_F(ImageListTest, ATapBesideThePicturesPicksNothing) {
    CreateGrid();
    AddPictures(2);
    // Two pictures fill only part of the first row, so y 100 in the 120-pixel grid lies below
    // every picture.
    const POINT below = ToScreen(grid_.GetHWND(), kGridWidth / 2, 100);
    driver_.Tap(below.x, below.y);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u":0");
}

TEST_F(ImageListTest, FilesThatAreNotPicturesAreNotAdded) {
    CreateGrid();
    WriteDeviceFile(u"\\Program Files\\NUV\\text.gif", {'h', 'e', 'l', 'l', 'o'});
    // A file that exists but is no picture and a missing file are both refused with 0, and the
    // count stays 0.
    EXPECT_EQ(grid_.AddImage(u"\\Program Files\\NUV\\text.gif", u":x"), 0);
    EXPECT_EQ(grid_.AddImage(u"\\Program Files\\NUV\\missing.gif", u":y"), 0);
    EXPECT_EQ(grid_.GetImagesCount(), 0);
    // With no pictures the current file and code are empty, and Enter sends no notice.
    EXPECT_EQ(grid_.GetCurrentItemFileName().Str(), u"");
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u"");
    driver_.Key("enter");
    EXPECT_TRUE(Picks().empty());
}

TEST_F(ImageListTest, ClearEmptiesTheGridAndTheNextPicturesStartAtTheFirst) {
    CreateGrid();
    AddPictures(3);
    driver_.Key("right");
    grid_.Clear();
    driver_.Idle();
    EXPECT_EQ(grid_.GetImagesCount(), 0);
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u"");
    // After the idle pass repaints, the first picture no longer appears.
    EXPECT_FALSE(AreaOf(ColourOf(0), grid_.GetHWND()).has_value());
    AddPictures(2);
    // Clear reset the current picture, so the new ones start at :0 although the frame had moved to
    // :1.
    EXPECT_EQ(grid_.GetCurrentItemAlias().Str(), u":0");
}

TEST_F(ImageListTest, TheCurrentPictureIsScrolledIntoView) {
    CreateGrid(40);  // room for one row and a half
    AddPictures();
    EXPECT_TRUE(AreaOf(ColourOf(0), grid_.GetHWND()).has_value());
    EXPECT_FALSE(AreaOf(ColourOf(9), grid_.GetHWND()).has_value());
    driver_.Key("down");
    driver_.Key("down");
    // Two rows down (how far that is depends on the columns the scroll bar leaves room for).
    const int current = grid_.GetCurrentItemAlias().Str()[1] - u'0';
    EXPECT_GE(current, 6);
    const auto last = AreaOf(ColourOf(current), grid_.GetHWND());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->bottom - last->top, 16);
    // Scrolling the current picture into view pushed the first row out.
    EXPECT_FALSE(AreaOf(ColourOf(0), grid_.GetHWND()).has_value());
}

TEST_F(ImageListTest, HiddenAndDisabledWhileThePickerIsNotWanted) {
    CreateGrid();
    AddPictures(2);
    grid_.Enable(FALSE);
    grid_.Show(FALSE);
    driver_.Idle();
    EXPECT_FALSE(IsWindowVisible(grid_.GetHWND()));
    // Looked for in the parent, the hidden grid shows no picture.
    EXPECT_FALSE(AreaOf(ColourOf(0), parent_).has_value());
    grid_.Enable(TRUE);
    grid_.Show(TRUE);
    grid_.SetFocus();
    driver_.Key("right");
    driver_.Key("enter");
    // The frame stayed on picture 0 while hidden, so one step right and Enter pick 1.
    EXPECT_EQ(Picks(), (std::vector<WPARAM>{1}));
}

}  // namespace
