// The status toolbar's use of the toolbar control: buttons from image lists, rebuilt by
// deleting and adding, a tap sending the button's command to the parent, and button text.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/driver.h"
#include "recording_class.h"
#include "win32/windows.h"

namespace {

using namespace message_sequence;

// The commands the toolbar's parent received.
Recorder commands;

// A 16x16 bitmap filled with `color`, the way the status toolbar draws its images.
HBITMAP SolidBitmap(COLORREF color) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    // Deselected before it is returned, so the caller can add it to a list and delete it.
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

class ToolbarTest : public ::testing::Test {
  protected:
    // Runs on virtual time. Each test gets a new parent that records WM_COMMAND, with a toolbar
    // across its top and an empty image list.
    void SetUp() override {
        platform::Clock::Get().UseVirtual(0);
        commands.Clear();
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        parent_ =
            CreateWindowExW(0, RecordingClass(u"ToolbarTestParent", commands, {WM_COMMAND}), u"NUV",
                            WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr, nullptr);
        // Created with no bitmap and no buttons. Images come only from the list set below, and
        // buttons only from AddButton.
        toolbar_ = CreateToolbarEx(parent_, WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_TOP, 12321, 0,
                                   nullptr, 0, nullptr, 0, 16, 16, 16, 16, kDeviceTbButtonSize);
        ASSERT_NE(toolbar_, nullptr);
        // With no indent, then auto-sized to the parent; SpansTheParentAtTheTop checks the result.
        SendMessageW(toolbar_, TB_SETINDENT, 0, 0);
        SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
        // One list serves as both the normal and the disabled image list, unless a test swaps in
        // its own disabled list.
        images_ = ImageList_Create(16, 16, ILC_COLOR, 2, 2);
        ImageList_SetBkColor(images_, GetSysColor(COLOR_BTNFACE));
        SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
        SendMessageW(toolbar_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    }
    void TearDown() override {
        DestroyWindow(parent_);
        ImageList_Destroy(images_);
        driver_.Idle();
        platform::Clock::Get().UseReal();
    }

    void AddButton(COLORREF color, int command) {
        HBITMAP bitmap = SolidBitmap(color);
        // The bitmap is passed as its own mask, but the list lacks ILC_MASK, so ImageList_Add
        // ignores the mask and shows every pixel.
        const int image = ImageList_Add(images_, bitmap, bitmap);
        DeleteObject(bitmap);
        // image is the index ImageList_Add returned, so the button draws the picture just added.
        TBBUTTON button{image, command, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0};
        ASSERT_TRUE(SendMessageW(toolbar_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button)));
    }

    POINT ButtonCentre(int index) {
        RECT rect;
        SendMessageW(toolbar_, TB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // Converted to screen coordinates, the ones used here to index driver_.Screen() rows and
        // to tap.
        ClientToScreen(toolbar_, &centre);
        return centre;
    }

    HWND parent_ = nullptr;
    HWND toolbar_ = nullptr;
    HIMAGELIST images_ = nullptr;
    platform::automation::Driver driver_;
};

TEST_F(ToolbarTest, SpansTheParentAtTheTop) {
    RECT toolbar;
    GetWindowRect(toolbar_, &toolbar);
    RECT parent;
    GetClientRect(parent_, &parent);
    EXPECT_EQ(toolbar.right - toolbar.left, parent.right);
    EXPECT_GE(toolbar.bottom - toolbar.top, 22);
}

TEST_F(ToolbarTest, TappedButtonsSendTheirCommandsAndShowTheirImages) {
    AddButton(RGB(200, 0, 0), 60000);
    AddButton(RGB(0, 0, 200), 61000);
    EXPECT_EQ(SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_EQ(ImageList_GetImageCount(images_), 2);
    // Lets the toolbar paint before its pixels are read.
    driver_.Idle();
    const platform::gdi::Surface& screen = driver_.Screen();
    const POINT red = ButtonCentre(0);
    const POINT blue = ButtonCentre(1);
    EXPECT_EQ(screen.Row(red.y)[red.x] & 0xFFFFFF, 0xC80000u);  // 0x00RRGGBB
    EXPECT_EQ(screen.Row(blue.y)[blue.x] & 0xFFFFFF, 0x0000C8u);
    // Tapped blue first, so the recorded order also shows that each tap sends its own button's
    // command.
    driver_.Tap(blue.x, blue.y);
    driver_.Tap(red.x, red.y);
    driver_.Idle();
    EXPECT_SEQUENCE(
        commands, "blue, then red",
        To(parent_, {{WM_COMMAND, kSent | kWParam, 61000}, {WM_COMMAND, kSent | kWParam, 60000}}));
}

TEST_F(ToolbarTest, DeletingFromTheLastRebuildsAnEmptyBar) {
    AddButton(RGB(200, 0, 0), 60000);
    AddButton(RGB(0, 0, 200), 61000);
    // Deletes from the last index down, so each remaining index stays valid while the loop runs.
    for (LRESULT i = SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0) - 1; i >= 0; --i) {
        EXPECT_TRUE(SendMessageW(toolbar_, TB_DELETEBUTTON, static_cast<WPARAM>(i), 0));
    }
    EXPECT_EQ(SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0), 0);
    // Deleting from an empty bar fails.
    EXPECT_FALSE(SendMessageW(toolbar_, TB_DELETEBUTTON, 0, 0));
}

TEST_F(ToolbarTest, ButtonInfoSetsTextByCommand) {
    AddButton(RGB(0, 200, 0), 60000);
    TBBUTTONINFOW info{};
    info.cbSize = kDeviceTbButtonInfoSize;
    info.dwMask = TBIF_TEXT;
    std::u16string text = u"Status";
    info.pszText = text.data();
    EXPECT_TRUE(SendMessageW(toolbar_, TB_SETBUTTONINFO, 60000, reinterpret_cast<LPARAM>(&info)));
    // The wParam is a command rather than an index, so 1 matches no button and the call fails.
    EXPECT_FALSE(SendMessageW(toolbar_, TB_SETBUTTONINFO, 1, reinterpret_cast<LPARAM>(&info)));
    WCHAR buffer[16] = {};
    TBBUTTONINFOW query{};
    query.cbSize = sizeof(query);
    query.dwMask = TBIF_TEXT | TBIF_COMMAND;
    query.pszText = buffer;
    query.cchText = 16;
    // TB_GETBUTTONINFO returns the button's index, which is 0 for the only button.
    EXPECT_EQ(SendMessageW(toolbar_, TB_GETBUTTONINFO, 60000, reinterpret_cast<LPARAM>(&query)), 0);
    EXPECT_EQ(std::u16string(buffer), u"Status");
    // A record size of 8 is refused.
    info.cbSize = 8;
    EXPECT_FALSE(SendMessageW(toolbar_, TB_SETBUTTONINFO, 60000, reinterpret_cast<LPARAM>(&info)));
}

// Packs a COLORREF, stored as 0x00BBGGRR, into the 0x00RRGGBB order the screen rows use. For
// example, RGB(200, 0, 0) gives 0xC80000.
std::uint32_t PixelOf(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// A button's state changed by message shows at once: where its picture was and just inside
// its edge.
struct StateCase {
    const char* name;
    UINT message;
    LPARAM value;
    std::uint32_t centre;
    std::uint32_t inside;
};

TEST_F(ToolbarTest, AButtonsNewStateShowsOnTheScreen) {
    HIMAGELIST disabled = ImageList_Create(16, 16, ILC_COLOR, 1, 1);
    HBITMAP grey = SolidBitmap(RGB(90, 90, 90));
    SendMessageW(toolbar_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled));
    const std::uint32_t face = PixelOf(GetSysColor(COLOR_BTNFACE));
    // Checked keeps the red picture but fills the edge with COLOR_3DLIGHT. Hidden leaves only
    // button face. Disabled shows the grey picture from the disabled list, where 90 is 0x5A.
    const StateCase cases[] = {
        {"checked", TB_CHECKBUTTON, TRUE, 0xC80000u, PixelOf(GetSysColor(COLOR_3DLIGHT))},
        {"hidden", TB_HIDEBUTTON, TRUE, face, face},
        {"disabled", TB_ENABLEBUTTON, FALSE, 0x5A5A5Au, face},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddButton(RGB(200, 0, 0), 60000);
        // Added on each round, as AddButton adds to images_. Neither list is cleared between
        // rounds, so both indices step together: 0, 1 and 2.
        ImageList_Add(disabled, grey, nullptr);  // the button's picture when disabled
        driver_.Idle();
        const POINT centre = ButtonCentre(0);
        RECT rect{};
        SendMessageW(toolbar_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
        POINT inside{rect.left + 2, rect.top + 2};
        ClientToScreen(toolbar_, &inside);
        EXPECT_EQ(driver_.Screen().Row(centre.y)[centre.x] & 0xFFFFFF, 0xC80000u);
        EXPECT_EQ(driver_.Screen().Row(inside.y)[inside.x] & 0xFFFFFF, face);
        ASSERT_TRUE(SendMessageW(toolbar_, c.message, 60000, c.value));
        driver_.Idle();
        EXPECT_EQ(driver_.Screen().Row(centre.y)[centre.x] & 0xFFFFFF, c.centre);
        EXPECT_EQ(driver_.Screen().Row(inside.y)[inside.x] & 0xFFFFFF, c.inside);
        // Removes this round's button, so the next round again tests index 0.
        SendMessageW(toolbar_, TB_DELETEBUTTON, 0, 0);
    }
    // The shared list is put back before the disabled list is destroyed, so the toolbar never
    // holds a destroyed handle.
    SendMessageW(toolbar_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    ImageList_Destroy(disabled);
    DeleteObject(grey);
}

void FillBlack(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    // Large enough to cover the whole toolbar from either DC.
    const RECT all{0, 0, 240, 320};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(hwnd, hdc);
}

// The toolbar's own procedure while a test procedure is placed before it; nullptr when none is.
WNDPROC toolbarProc = nullptr;

// Paints the toolbar black itself.
LRESULT CALLBACK BlackPaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message but WM_PAINT goes on to the toolbar's own procedure.
    if (message != WM_PAINT) {
        return CallWindowProcW(toolbarProc, hwnd, message, wParam, lParam);
    }
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    FillRect(hdc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &paint);
    return 0;
}

// Erases the toolbar black, and leaves the rest to the toolbar.
LRESULT CALLBACK BlackEraseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_ERASEBKGND) {
        return CallWindowProcW(toolbarProc, hwnd, message, wParam, lParam);
    }
    const RECT all{0, 0, 240, 320};
    // WM_ERASEBKGND carries the DC in wParam. Returning 1 reports that the background was erased.
    FillRect(reinterpret_cast<HDC>(wParam), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return 1;
}

void PutBefore(HWND toolbar, WNDPROC proc) {
    // SetWindowLongW returns the procedure it replaces, which is kept so TakeAway can restore it.
    toolbarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(toolbar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void TakeAway(HWND toolbar) {
    SetWindowLongW(toolbar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(toolbarProc));
    toolbarProc = nullptr;
}

// A toolbar painted again draws nothing while it would draw what its pixels already show,
// so each case changes its pixels or what it must show, and the paint must show its button.
struct RepaintCase {
    const char* name;
    void (*change)(HWND parent, HWND toolbar, HIMAGELIST images);
    std::uint32_t centre;
};

// Each case changes the pixels behind the toolbar's back, or changes what it must show. After the
// repaint, the button must appear in its expected colour.
const RepaintCase kRepaintCases[] = {
    {"drawn over through its parent's DC", [](HWND parent, HWND, HIMAGELIST) { FillBlack(parent); },
     0xC80000u},
    {"drawn over through its own DC", [](HWND, HWND toolbar, HIMAGELIST) { FillBlack(toolbar); },
     0xC80000u},
    {"moved by its parent's scrolling",
     [](HWND parent, HWND, HIMAGELIST) {
         ScrollWindowEx(parent, 0, 10, nullptr, nullptr, nullptr, nullptr, 0);
     },
     0xC80000u},
    {"painted by a procedure put before its own, which is then taken away",
     [](HWND, HWND toolbar, HIMAGELIST) {
         PutBefore(toolbar, BlackPaintProc);
         RedrawWindow(toolbar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
         TakeAway(toolbar);
     },
     0xC80000u},
    {"erased by a procedure put before its own",
     [](HWND, HWND toolbar, HIMAGELIST) { PutBefore(toolbar, BlackEraseProc); }, 0xC80000u},
    {"its image replaced in the image list",
     [](HWND, HWND, HIMAGELIST images) {
         HBITMAP blue = SolidBitmap(RGB(0, 0, 200));
         // After all pictures are removed, the blue image takes index 0, the one the button uses.
         // The list's version changes, so the toolbar cannot assume its pixels still match.
         ImageList_Remove(images, -1);
         ImageList_Add(images, blue, nullptr);
         DeleteObject(blue);
     },
     0x0000C8u},
};

TEST_F(ToolbarTest, APaintAfterAChangeUnderItOrInItShowsTheButton) {
    for (const RepaintCase& c : kRepaintCases) {
        SCOPED_TRACE(c.name);
        AddButton(RGB(200, 0, 0), 60000);
        driver_.Idle();
        const POINT centre = ButtonCentre(0);
        EXPECT_EQ(driver_.Screen().Row(centre.y)[centre.x] & 0xFFFFFF, 0xC80000u);
        c.change(parent_, toolbar_, images_);
        // RDW_ERASE also asks for an erase, which is what lets the erase-procedure case run its
        // procedure.
        RedrawWindow(toolbar_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        driver_.Idle();
        EXPECT_EQ(driver_.Screen().Row(centre.y)[centre.x] & 0xFFFFFF, c.centre);
        // Only the erase case leaves a procedure in place, because the painting case takes its own
        // away inside the change.
        if (toolbarProc) {
            TakeAway(toolbar_);
        }
        SendMessageW(toolbar_, TB_DELETEBUTTON, 0, 0);
        // Empties the list, so the next case's AddButton again gets image 0.
        ImageList_Remove(images_, -1);
    }
}

TEST(ImageListTest, AddingTakesOneImagePerWidthAndRefusesSmallBitmaps) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR, 2, 2);
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, 48, 16);
    HBITMAP small = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    // A 48x16 strip at width 16 adds three images starting at index 0.
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
    // The second strip's first image follows the three already there.
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 3);
    // An 8x8 bitmap is smaller than one 16x16 image, so it adds nothing.
    EXPECT_EQ(ImageList_Add(list, small, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    // A new list's background is CLR_NONE, which the first set returns as the previous value.
    EXPECT_EQ(ImageList_SetBkColor(list, RGB(1, 2, 3)), CLR_NONE);
    EXPECT_EQ(ImageList_GetBkColor(list), RGB(1, 2, 3));
    EXPECT_TRUE(ImageList_Destroy(list));
    // A handle already destroyed is no longer found, so destroying it again fails, and so does
    // adding to it below.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), -1);
    DeleteObject(strip);
    DeleteObject(small);
}

TEST(CommonControlsTest, InitialisationChecksTheRecordSize) {
    // A record size of 4 does not match INITCOMMONCONTROLSEX, so it is refused.
    INITCOMMONCONTROLSEX bad{4, ICC_LISTVIEW_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&bad));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
