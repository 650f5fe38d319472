/*
 * Drives CListView in a test device with a virtual clock and an automation driver that records
 * what is drawn: pixels, text records with rectangles and colors, and a JSON dump of the window
 * tree. The ListViewWindow fixture writes two small GIFs to the device and registers a parent
 * window class once. It builds messages whose body turns each occurrence of a code string into a
 * CGIFItem picture, and its helpers locate drawn text and pixels in list coordinates.
 * ListViewOfManyMessages adds NumberedMessages, a CLVItemSource that makes messages only on
 * request, and checks a source-backed list page by page against the same messages added one by
 * one. ListViewDemo loads smiley files from the device image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CGIFItem.h"
#include "CLVItemSource.h"
#include "CListView.h"
#include "GifBuilder.h"
#include "TestDevice.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/testing/window_system.h"
#include "screen_dump.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// Pixel constants are compared with screen values masked to 24 bits in Pixel and FindPixel, and
// equal the palette entries written into the GIFs in SetUp; the COLORREF constants are compared
// with the colors of text records.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr std::uint32_t kGreenPixel = 0x00FF00;
constexpr std::uint32_t kMagentaPixel = 0xFF00FF;
constexpr int kListWidth = 200;
constexpr int kListHeight = 120;
// Registered at most once per process: SetUp looks the class up first, because every test runs
// SetUp again.
constexpr LPCWSTR kParentClass = u"List View Test Parent";
constexpr LPCWSTR kStill = u"\\Program Files\\NUV\\still.gif";
constexpr LPCWSTR kBlinking = u"\\Program Files\\NUV\\blink.gif";

// Widens the decimal digits one char at a time, which is exact because std::to_string gives ASCII
// only; 39 becomes u"39".
std::u16string Number(int number) {
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

// A negative lfHeight asks for a character height of 12 in the usual GDI convention.
// sizeof(u"Tahoma") is 14 bytes, so the terminator is copied too, and the zero-initialised rest of
// the face name stays zero.
LOGFONTW Font() {
    LOGFONTW font{};
    font.lfHeight = -12;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return font;
}

class ListViewWindow : public TestDevice {
  protected:
    void SetUp() override {
        TestDevice::SetUp();
        // Time comes from a virtual clock from here on, so driver_.Wait decides exactly when GIF
        // frames change; TearDown switches back to the real clock.
        platform::Clock::Get().UseVirtual(1'700'000'000'000);
        // 10 x 10 pictures: a green one, and one that shows magenta then green, 100 ms each.
        WriteDeviceFile(kStill, BuildGif(GifSpec(10, 10, {0x00FF00}, {SolidFrame(10, 10, 0)})));
        WriteDeviceFile(kBlinking,
                        BuildGif(GifSpec(10, 10, {0xFF00FF, 0x00FF00},
                                         {SolidFrame(10, 10, 0), SolidFrame(10, 10, 1)}, 0)));
        WNDCLASSW windowClass{};
        // GetClassInfoW returns zero when the class is unknown, so registration happens only on
        // the first SetUp.
        if (GetClassInfoW(nullptr, kParentClass, &windowClass) == 0) {
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.lpszClassName = kParentClass;
            windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            RegisterClassW(&windowClass);
        }
        // A visible top-level parent at default position and size; the list child window is not
        // created here, so each test picks its own style through CreateList.
        parent_ =
            CreateWindowExW(0, kParentClass, u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        // Only the C++ object exists after SetUp; its window appears when CreateList or a direct
        // Create call runs.
        list_ = std::make_unique<CListView>();
    }

    void TearDown() override {
        // The list object goes before its parent window is destroyed, and the driver idles once
        // more before the clock returns to real time and the device is torn down.
        list_.reset();
        DestroyWindow(parent_);
        driver_.Idle();
        platform::Clock::Get().UseReal();
        TestDevice::TearDown();
    }

    // Create returns nonzero on success. The list fills a fixed 200 x 120 rectangle at the
    // parent's origin, and the default style has no WS_VSCROLL, so any scroll bar must come from
    // the list itself.
    void CreateList(DWORD style = WS_VISIBLE | WS_BORDER) {
        ASSERT_NE(list_->Create(style, {0, 0, kListWidth, kListHeight}, parent_, 12345), 0);
        driver_.Idle();
    }

    // "Name : " in red and a body with `code` standing for a picture of `file`.
    CLVItem Message(const std::u16string& name, const std::u16string& body,
                    const std::u16string& code = u"", LPCWSTR file = kStill) {
        // Element 0 is the red header; element 1 gets the body one character at a time, with each
        // occurrence of `code` replaced by a picture item. For the body "see :-)" with code ":-)"
        // the items are 's', 'e', 'e', ' ' and then the picture, so the picture is item 4; tests
        // index pictures this way.
        CLVItem message;
        message.AddElement({CItems(CString(name + u" : ")), Font(), kRed});
        CLVItemElement element{CItems(), Font(), 0};
        std::size_t at = 0;
        while (at < body.size()) {
            // With an empty code nothing is a picture. compare clips the length at the end of the
            // body, so a partial match near the end is treated as text.
            if (!code.empty() && body.compare(at, code.size(), code) == 0) {
                auto picture = std::make_unique<CGIFItem>();
                // Load returning zero means the file could not be read as a GIF; EXPECT rather
                // than ASSERT lets the message still be built with an empty picture.
                EXPECT_NE(picture->GetImage().Load(file), 0);
                picture->SetAlias(CString(code));
                element.items.Add(std::move(picture));
                at += code.size();
            } else {
                element.items.AddText(CString(body.substr(at, 1)));
                ++at;
            }
        }
        message.AddElement(std::move(element));
        return message;
    }

    // The driver's screen is in screen coordinates, so list client points must be offset by the
    // list's position before indexing rows.
    POINT ToScreen(int x, int y) {
        POINT point{x, y};
        ClientToScreen(list_->GetHWND(), &point);
        return point;
    }

    std::uint32_t Pixel(int x, int y) {
        const POINT point = ToScreen(x, y);
        // The top byte of a screen pixel is dropped so that values compare with the 24-bit
        // constants.
        return driver_.Screen().Row(point.y)[point.x] & 0xFFFFFF;
    }

    // The first text record holding `text`, in list client coordinates.
    std::optional<RECT> FindText(const std::u16string& text) {
        // Matching is by substring, so a run holding more than the searched text still counts; the
        // first record in the driver's order wins.
        for (const auto& record : driver_.Screen().Texts()) {
            if (record.text.find(text) != std::u16string::npos) {
                const POINT origin = ToScreen(0, 0);
                RECT rect = record.rect;
                OffsetRect(&rect, -origin.x, -origin.y);
                return rect;
            }
        }
        return std::nullopt;
    }

    // Where on the screen the first pixel of `color` lies, in list client coordinates.
    std::optional<POINT> FindPixel(std::uint32_t color) {
        // Scans rows top to bottom and each row left to right over a window-sized area from the
        // client origin, so the result is the topmost, then leftmost, matching pixel.
        const POINT origin = ToScreen(0, 0);
        const auto& screen = driver_.Screen();
        for (int y = 0; y < kListHeight; ++y) {
            for (int x = 0; x < kListWidth; ++x) {
                if ((screen.Row(origin.y + y)[origin.x + x] & 0xFFFFFF) == color) {
                    return POINT{x, y};
                }
            }
        }
        return std::nullopt;
    }

    // SIF_ALL fills range, page, position and track position in one call.
    SCROLLINFO Scroll() {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(list_->GetHWND(), SB_VERT, &info);
        return info;
    }

    HWND parent_ = nullptr;
    std::unique_ptr<CListView> list_;
    platform::automation::Driver driver_;
};

TEST_F(ListViewWindow, ShowsWrappedRunsAndPictures) {
    CreateList();
    list_->LoadData({Message(u"Ann", u"hello :-) world", u":-)")});
    driver_.Idle();
    const std::optional<RECT> header = FindText(u"Ann : ");
    const std::optional<RECT> hello = FindText(u"hello");
    const std::optional<RECT> world = FindText(u"world");
    ASSERT_TRUE(header && hello && world);
    // The header and the first run share a top edge, and the header must end no further right than
    // where "hello" starts.
    EXPECT_EQ(header->top, hello->top) << "header and body share the first line";
    EXPECT_LT(header->right, hello->left + 1);
    const std::optional<POINT> picture = FindPixel(kGreenPixel);
    ASSERT_TRUE(picture);
    // The 10-pixel-wide green picture must lie wholly between the right edge of "hello" and the
    // left edge of "world".
    EXPECT_GE(picture->x, hello->right) << "the picture sits between the words";
    EXPECT_LE(picture->x + 10, world->left);
    for (const auto& record : driver_.Screen().Texts()) {
        if (record.text.find(u"Ann") != std::u16string::npos) {
            EXPECT_EQ(record.color, kRed);
        }
        if (record.text.find(u"hello") != std::u16string::npos) {
            // The body element was built with color 0, which is black as RGB(0, 0, 0).
            EXPECT_EQ(record.color, RGB(0, 0, 0));
        }
    }
}

using platform::testing::DumpPart;
using platform::testing::DumpText;
using platform::testing::DumpWindow;
using platform::testing::ParseScreenDump;
using platform::testing::ScreenDump;

// Windows of the tree below `windows` whose named parts begin with one that reads `first`.
int WindowsNamingFirst(const std::vector<DumpWindow>& windows, const std::string& first) {
    // Recurses into children, so windows at any depth count; a window without named parts never
    // counts.
    int count = 0;
    for (const DumpWindow& window : windows) {
        count += !window.parts.empty() && window.parts.front().text == first ? 1 : 0;
        count += WindowsNamingFirst(window.children, first);
    }
    return count;
}

// Window texts and named parts of the tree below `windows` that read `text`.
int WindowsReading(const std::vector<DumpWindow>& windows, const std::string& text) {
    int count = 0;
    for (const DumpWindow& window : windows) {
        count += window.text == text ? 1 : 0;
        count += static_cast<int>(
            std::count_if(window.parts.begin(), window.parts.end(),
                          [&](const DumpPart& part) { return part.text == text; }));
        count += WindowsReading(window.children, text);
    }
    return count;
}

// The strings of a dump that read `text`: window texts, named parts and the text map.
int Occurrences(const ScreenDump& dump, const std::string& text) {
    // Pictures appear as named parts carrying their alias, text runs as entries of the text map;
    // summing both with window texts counts a string wherever the dump may hold it.
    return WindowsReading(dump.windows, text) +
           static_cast<int>(
               std::count_if(dump.texts.begin(), dump.texts.end(),
                             [&](const DumpText& drawn) { return drawn.text == text; }));
}

TEST_F(ListViewWindow, DumpNamesThePicturesInViewAndShowsTheTextRuns) {
    CreateList();
    list_->LoadData({Message(u"Ann", u"hi :-) there :-)", u":-)")});
    const std::string json = driver_.Dump();
    const ScreenDump dump = ParseScreenDump(json);
    // Both pictures live in the list window, so exactly one window has ":-)" as its first named
    // part, while ":-)" occurs twice in total, once per picture.
    EXPECT_EQ(WindowsNamingFirst(dump.windows, ":-)"), 1) << json;
    EXPECT_EQ(Occurrences(dump, ":-)"), 2) << json;
    EXPECT_EQ(Occurrences(dump, "Ann : "), 1) << json;
    // The pictures split the body into the separate runs "hi " and " there ", each expected
    // exactly once.
    EXPECT_EQ(Occurrences(dump, "hi "), 1) << json;
    EXPECT_EQ(Occurrences(dump, " there "), 1) << json;

    // Show(0) hides the list; after that its pictures must no longer appear as named parts.
    list_->Show(0);
    EXPECT_EQ(Occurrences(ParseScreenDump(driver_.Dump()), ":-)"), 0)
        << "a hidden list names nothing";
}

TEST_F(ListViewWindow, LongTextWrapsWithinTheWidth) {
    CreateList();
    std::u16string body;
    // Thirty six-character words cycle the letters a to z and then a to d, far wider than 200
    // pixels, so the body must wrap.
    for (int i = 0; i < 30; ++i) {
        body += u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
    }
    list_->LoadData({Message(u"Bo", body)});
    driver_.Idle();
    int lines = 0;
    for (const auto& record : driver_.Screen().Texts()) {
        const POINT origin = ToScreen(0, 0);
        if (record.text.find(u"word") != std::u16string::npos) {
            ++lines;
            // Each run containing "word" must end within the list width once made relative to the
            // client origin, and more than three such runs must be drawn.
            EXPECT_LE(record.rect.right - origin.x, kListWidth) << "every run fits";
        }
    }
    EXPECT_GT(lines, 3);
}

TEST_F(ListViewWindow, DataRoundTripsThroughGetDataAndLoadData) {
    CreateList();
    // AddItem returns the new item's index and AddSubItem returns the same index back when it
    // succeeds.
    const int first = list_->AddItem(u"Ann (1.1.24) : ", Font(), kRed, 1, 1);
    EXPECT_EQ(list_->AddSubItem(first, u"first text", Font(), 0, 1), first);
    const int second = list_->AddItem(u"Me (2.1.24) : ", Font(), kBlue, 1, 1);
    list_->AddSubItem(second, u"second", Font(), 0, 1);
    // There is no item 7, so AddSubItem reports failure with -1.
    EXPECT_EQ(list_->AddSubItem(7, u"nowhere", Font(), 0, 1), -1);
    // GetData returns a copy of the items; element 1 of the second item must hold the subitem text
    // with newLine set.
    CListView::CLVItems data = list_->GetData();
    ASSERT_EQ(data.size(), 2u);
    ASSERT_EQ(data[1].GetElementCount(), 2);
    EXPECT_EQ(data[1].GetElement(0).items.GetText(), CString(u"Me (2.1.24) : "));
    EXPECT_EQ(data[1].GetElement(0).color, kBlue);
    EXPECT_EQ(data[1].GetElement(1).items.GetText(), CString(u"second"));
    EXPECT_EQ(data[1].GetElement(1).newLine, 1);

    data.push_back(Message(u"Cy", u"x :-) y", u":-)"));
    // In "x :-) y" the items of element 1 are 'x', ' ' and the picture, so index 2 is the picture;
    // stopping it here tests that the flag survives the round trip.
    static_cast<CGIFItem*>(data[2].GetElement(1).items.GetAt(2))->SetStopped(1);
    // This second list never gets a window, so LoadData and GetData are used here on a list with
    // no window.
    CListView other;
    other.LoadData(data);
    const CListView::CLVItems back = other.GetData();
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < back.size(); ++i) {
        ASSERT_EQ(back[i].GetElementCount(), data[i].GetElementCount());
        for (int e = 0; e < back[i].GetElementCount(); ++e) {
            EXPECT_EQ(back[i].GetElement(e).items.GetText(), data[i].GetElement(e).items.GetText());
        }
    }
    // Besides texts, the stopped flag and the alias of the picture must come back unchanged.
    const auto* picture = static_cast<const CGIFItem*>(back[2].GetElement(1).items.GetAt(2));
    EXPECT_EQ(picture->GetStopped(), 1);
    EXPECT_EQ(picture->GetAlias(), CString(u":-)"));
}

TEST_F(ListViewWindow, HistoryHeadingsAndTextsStackAndEndAtTheBottom) {
    CreateList();
    for (int i = 0; i < 40; ++i) {
        const std::u16string n = Number(i);
        const int index = list_->AddItem(CString(u"Head " + n + u" : "), Font(), kRed, 1, 1);
        list_->AddSubItem(index, CString(u"text " + n), Font(), 0, 1);
    }
    // After forty items the list is far taller than its 120 pixels; ScrollToBottom(1) must show
    // the last heading and text.
    list_->ScrollToBottom(1);
    driver_.Idle();
    const std::optional<RECT> head = FindText(u"Head 39 : ");
    const std::optional<RECT> text = FindText(u"text 39");
    ASSERT_TRUE(head && text);
    EXPECT_GT(text->top, head->top) << "the text is under its heading";
    EXPECT_LE(text->bottom, kListHeight);
    // The newest text must end inside the list and within 12 pixels of its bottom, so nothing is
    // left blank below it.
    EXPECT_GT(text->bottom, kListHeight - 12) << "the newest text ends at the bottom";
    EXPECT_FALSE(FindText(u"Head 0 :"));
    const SCROLLINFO scroll = Scroll();
    // For a range 0 to nMax and a page of nPage, the last position is nMax - nPage + 1; with nMax
    // 999 and nPage 120 that is 880.
    EXPECT_EQ(scroll.nPos, scroll.nMax - static_cast<int>(scroll.nPage) + 1);
    // Only what was shown was laid out.
    int laidOut = 0;
    for (const CLVItem& item : list_->GetData()) {
        // A nonzero cached size marks an item that has been measured; fewer than 15 of the 40 may
        // be, so items out of view must not be laid out.
        laidOut += item.GetCachedSize() != 0 ? 1 : 0;
    }
    EXPECT_LT(laidOut, 15);
}

// The conversation's list has no scroll bar style: the bar appears once the messages
// overflow, the lines get narrower, and the newest message must still end in view.
TEST_F(ListViewWindow, TheNewestMessageStaysInViewWhenTheScrollBarAppears) {
    CreateList(WS_VISIBLE | WS_BORDER);
    CListView::CLVItems messages;
    for (int i = 0; i < 8; ++i) {
        messages.push_back(Message(u"Ann", u"message number " + Number(i)));
    }
    std::u16string longText;
    for (int i = 0; i < 200; ++i) {
        longText += u"ab ";
    }
    messages.push_back(Message(u"Ann", longText + u"final"));
    list_->LoadData(messages);
    driver_.Idle();
    // A range larger than the list height means the content overflows and the list must show its
    // own bar.
    ASSERT_GT(Scroll().nMax, kListHeight) << "the bar is there";
    const std::optional<RECT> end = FindText(u"final");
    ASSERT_TRUE(end);
    RECT client{};
    GetClientRect(list_->GetHWND(), &client);
    EXPECT_LE(end->bottom, client.bottom);
    // The final word must end inside the client area, which is narrower once the bar is shown, and
    // no more than 20 pixels above its bottom.
    EXPECT_GT(end->bottom, client.bottom - 20);
}

TEST_F(ListViewWindow, KeysAndTheScrollBarScroll) {
    CreateList(WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    for (int i = 0; i < 30; ++i) {
        list_->AddItem(CString(u"line " + Number(i)), Font(), 0, 1, 1);
    }
    list_->ScrollToBottom(1);
    list_->SetFocus();
    driver_.Idle();
    // The position at the bottom is remembered to check that keys move away from it and back to
    // it.
    const int bottom = Scroll().nPos;
    const std::optional<RECT> before = FindText(u"line 28");
    ASSERT_TRUE(FindText(u"line 29") && before);
    driver_.Key("up");
    EXPECT_LT(Scroll().nPos, bottom);
    ASSERT_TRUE(FindText(u"line 28"));
    // Scroll units are pixels: the text must move down by exactly as much as the position
    // decreased.
    EXPECT_EQ(FindText(u"line 28")->top - before->top, bottom - Scroll().nPos)
        << "the content moved down by what the bar moved";
    driver_.Key("down");
    driver_.Key("down");
    // One up followed by two downs must clamp at the bottom position rather than go past it.
    EXPECT_EQ(Scroll().nPos, bottom) << "never past the end";

    // Taps on the bar: the up arrow scrolls a line, the track above the thumb a page.
    RECT window{};
    GetWindowRect(list_->GetHWND(), &window);
    // The bar's horizontal centre, one pixel in from the window's right edge for the border.
    const int barX = window.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    // Three pixels below the window top lies within the up arrow, which scrolls by a line.
    driver_.Tap(barX, window.top + 3);
    const int afterLine = Scroll().nPos;
    EXPECT_LT(afterLine, bottom);
    // Just below the up arrow is track above the thumb, since the thumb sits at the bottom; that
    // scrolls by a page, at least the list height minus 20.
    driver_.Tap(barX, window.top + GetSystemMetrics(SM_CYVSCROLL) + 2);
    EXPECT_LE(Scroll().nPos, afterLine - (kListHeight - 20));

    // Dragging the thumb to the top shows the first message.
    const SCROLLINFO scroll = Scroll();
    // Track length is the list height minus both arrows. The thumb top is proportional to the
    // position, computed in 64 bits; with nPos 600, a track of 70 and nMax 899 it is 600 * 70 /
    // 900 = 46 pixels down the track.
    const int track = kListHeight - 2 * GetSystemMetrics(SM_CYVSCROLL);
    const int thumbTop =
        window.top + 1 + GetSystemMetrics(SM_CYVSCROLL) +
        static_cast<int>(static_cast<long long>(scroll.nPos) * track / (scroll.nMax + 1));
    // Pressing two pixels inside the thumb and dragging above the track pins the thumb at the top,
    // so the position must become 0.
    platform::user::InjectPointer(platform::user::PointerAction::Down, {barX, thumbTop + 2});
    platform::user::InjectPointer(platform::user::PointerAction::Move, {barX, window.top});
    platform::user::InjectPointer(platform::user::PointerAction::Up, {barX, window.top});
    driver_.Idle();
    EXPECT_EQ(Scroll().nPos, 0);
    EXPECT_TRUE(FindText(u"line 0"));
}

TEST_F(ListViewWindow, PicturesAnimateOnTheClockUntilStopped) {
    CreateList();
    list_->LoadData({Message(u"Ann", u"see :-)", u":-)", kBlinking)});
    driver_.Idle();
    const std::optional<POINT> picture = FindPixel(kMagentaPixel);
    ASSERT_TRUE(picture);
    // Frames last 100 ms: at 99 ms the first, magenta frame still shows, at 100 ms the green one,
    // and at 200 ms the animation has wrapped back to magenta.
    driver_.Wait(99);
    EXPECT_EQ(Pixel(picture->x, picture->y), kMagentaPixel);
    driver_.Wait(1);
    EXPECT_EQ(Pixel(picture->x, picture->y), kGreenPixel);
    driver_.Wait(100);
    EXPECT_EQ(Pixel(picture->x, picture->y), kMagentaPixel);

    // The owner of the data stops the picture, as a conversation does with old smileys.
    CListView::CLVItems data = list_->GetData();
    // Item 4 of "see :-)" is the picture. The flag is set on the copy from GetData, so it only
    // takes effect once LoadData hands the data back.
    static_cast<CGIFItem*>(data[0].GetElement(1).items.GetAt(4))->SetStopped(1);
    data[0].ClearAnimationPositions();
    list_->LoadData(data);
    driver_.Idle();
    // Whichever frame is shown after reloading must stay for the next 500 ms of virtual time.
    const std::uint32_t shown = Pixel(picture->x, picture->y);
    for (int i = 0; i < 5; ++i) {
        driver_.Wait(100);
        EXPECT_EQ(Pixel(picture->x, picture->y), shown);
    }
}

TEST_F(ListViewWindow, NewFramesLeaveEveryStringOnceInTheTextMap) {
    CreateList();
    list_->LoadData({Message(u"Ann", u"left :-) right", u":-)", kBlinking),
                     Message(u"Bo", u"up :-) down", u":-)", kBlinking)});
    driver_.Idle();
    // After 100 ms both pictures change frame and the list repaints; the green pixel confirms a
    // new frame was drawn.
    driver_.Wait(100);
    ASSERT_TRUE(FindPixel(kGreenPixel)) << "the frame changed";
    std::vector<std::u16string> texts;
    for (const auto& record : driver_.Screen().Texts()) {
        texts.push_back(record.text);
    }
    // Sorting brings equal strings together, so adjacent_find finding nothing means repainting
    // left no duplicate text records.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
    // The pictures split each body into two runs: "left ", " right", "up " and " down", plus the
    // two headers.
    EXPECT_EQ(texts.size(), 6u) << "two headers and four runs of words";
}

TEST_F(ListViewWindow, HiddenListsDoNotAnimate) {
    CreateList();
    list_->LoadData({Message(u"Ann", u":-)", u":-)", kBlinking)});
    driver_.Idle();
    const std::optional<POINT> picture = FindPixel(kMagentaPixel);
    ASSERT_TRUE(picture);
    // While hidden for 150 ms the picture is not animated; once shown, its frame follows the
    // clock: 150 ms lies in the second 100-ms frame, which is green.
    list_->Show(0);
    driver_.Wait(150);
    list_->Show(1);
    driver_.Idle();
    EXPECT_EQ(Pixel(picture->x, picture->y), kGreenPixel)
        << "the frame follows the clock once shown again";
    EXPECT_TRUE(IsWindowVisible(list_->GetHWND()));
    // Enable(0) must disable the list's window.
    list_->Enable(0);
    EXPECT_FALSE(IsWindowEnabled(list_->GetHWND()));
}

TEST_F(ListViewWindow, SetFontChangesTheMessagesShown) {
    CreateList();
    list_->LoadData({Message(u"Ann", u"hello")});
    driver_.Idle();
    const std::optional<RECT> before = FindText(u"hello");
    ASSERT_TRUE(before);
    // SetFont changes both the drawn size and the fonts stored in the data, as the lfHeight of
    // element 1 shows.
    list_->SetFont(u"Tahoma", -24);
    driver_.Idle();
    const std::optional<RECT> after = FindText(u"hello");
    ASSERT_TRUE(after);
    EXPECT_GT(after->bottom - after->top, before->bottom - before->top);
    EXPECT_EQ(list_->GetData()[0].GetElement(1).font.lfHeight, -24);
}

// Numbered messages of one to several lines: "Head N : " in red, then the text in black.
std::u16string Heading(int number) {
    // For 7 this gives u"Head 7 : ".
    return u"Head " + Number(number) + u" : ";
}

std::u16string NumberedText(int number) {
    std::u16string text = u"text " + Number(number);
    // The bound parses as (number % 5) * 6, so messages cycle through 0, 6, 12, 18 and 24 extra
    // words; 7 gives 12.
    for (int word = 0; word < number % 5 * 6; ++word) {
        text += u" word";
    }
    return text;
}

// The same messages, made only when the list asks; counts what it made.
class NumberedMessages : public CLVItemSource {
  public:
    explicit NumberedMessages(int count) : count_(count), font_(Font()) {}

    int GetCount() const override { return count_; }
    CLVItemOutline Outline(int index) const override {
        CLVItemOutline outline;
        outline.elementCount = 2;
        // The font pointer refers to this source's own member, so the outline is valid only while
        // the source object lives.
        outline.elements[0] = {&font_, static_cast<int>(Heading(index).size()), 1};
        outline.elements[1] = {&font_, static_cast<int>(NumberedText(index).size()), 1};
        return outline;
    }
    CLVItem Make(int index) const override {
        ++made;
        CLVItem message;
        message.AddElement({CItems(CString(Heading(index))), font_, kRed, 1, 1});
        message.AddElement({CItems(CString(NumberedText(index))), font_, 0, 1, 1});
        return message;
    }

    mutable int made = 0;

  private:
    int count_;
    LOGFONTW font_;
};

class ListViewOfManyMessages : public ListViewWindow {
  protected:
    // Enough messages that their total height is far above one screen.
    static constexpr int kMessages = 300;

    // A snapshot of the scroll bar and the drawn text records; equality compares min, max, page
    // and position, ignoring the track position, and the texts in order with exactly equal
    // rectangles.
    struct View {
        SCROLLINFO scroll;
        std::vector<std::pair<std::u16string, RECT>> texts;  // in list client coordinates
        friend bool operator==(const View& a, const View& b) {
            return a.scroll.nMin == b.scroll.nMin && a.scroll.nMax == b.scroll.nMax &&
                   a.scroll.nPage == b.scroll.nPage && a.scroll.nPos == b.scroll.nPos &&
                   std::equal(a.texts.begin(), a.texts.end(), b.texts.begin(), b.texts.end(),
                              [](const auto& x, const auto& y) {
                                  return x.first == y.first && EqualRect(&x.second, &y.second);
                              });
        }
    };

    // Assigning a new object destroys the previous list; the new window carries WS_VSCROLL, unlike
    // the default style.
    void NewList() {
        list_ = std::make_unique<CListView>();
        CreateList(WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL);
    }

    // Adds the same headings and texts that NumberedMessages::Make builds, so both lists carry
    // identical messages.
    void AddOneByOne(int count = kMessages) {
        for (int i = 0; i < count; ++i) {
            const int index = list_->AddItem(CString(Heading(i)), Font(), kRed, 1, 1);
            list_->AddSubItem(index, CString(NumberedText(i)), Font(), 0, 1);
        }
    }

    std::shared_ptr<NumberedMessages> AddFromSource() {
        auto source = std::make_shared<NumberedMessages>(kMessages);
        // The list receives shared ownership of the source, and the test keeps a pointer to read
        // `made` afterwards.
        list_->AddItemSource(source);
        return source;
    }

    View Shown() {
        View view{Scroll(), {}};
        RECT window{};
        GetWindowRect(list_->GetHWND(), &window);
        for (const auto& record : driver_.Screen().Texts()) {
            RECT inside{};
            // Records that overlap the list's window are kept, made relative to the window's
            // top-left corner rather than the client area.
            if (IntersectRect(&inside, &record.rect, &window) != FALSE) {
                RECT rect = record.rect;
                OffsetRect(&rect, -window.left, -window.top);
                view.texts.emplace_back(record.text, rect);
            }
        }
        return view;
    }

    // Opens at the end, then pages back to the start: every view on the way.
    std::vector<View> PageToTheTop() {
        list_->ScrollToBottom(1);
        list_->SetFocus();
        driver_.Idle();
        std::vector<View> views{Shown()};
        for (int page = 0; page < 1000 && views.back().scroll.nPos > 0; ++page) {
            driver_.Key("left");
            views.push_back(Shown());
        }
        return views;
    }
};

TEST_F(ListViewOfManyMessages, MessagesFromASourceShowAsTheSameMessagesAddedOneByOne) {
    NewList();
    AddOneByOne();
    const std::vector<View> added = PageToTheTop();
    NewList();
    const std::shared_ptr<NumberedMessages> source = AddFromSource();
    list_->ScrollToBottom(1);
    driver_.Idle();
    // Opening at the end may make only the messages near the end, fewer than 20 of the 300.
    EXPECT_LT(source->made, 20) << "only what the first screen shows is made";
    const std::vector<View> made = PageToTheTop();
    // Paging must take as many steps, and every page must match the one-by-one list in text,
    // rectangles and scroll range.
    ASSERT_EQ(made.size(), added.size());
    for (std::size_t page = 0; page < made.size(); ++page) {
        EXPECT_TRUE(made[page] == added[page]) << "page " << page;
    }
    EXPECT_TRUE(FindText(u"Head 0 : ")) << "paged through to the first message";
}

// The scroll bar starts from estimated heights and is corrected as messages are measured:
// once all were shown the range holds still, and the end and the start are where the bar
// puts them.
TEST_F(ListViewOfManyMessages, TheScrollRangeSettlesOnceEveryMessageWasMeasured) {
    NewList();
    AddFromSource();
    const std::vector<View> up = PageToTheTop();
    // After paging to the top every message has been shown and measured, so this range is taken as
    // exact.
    const int measured = up.back().scroll.nMax;
    EXPECT_NE(up.front().scroll.nMax, measured) << "the estimate was corrected";
    // Pages forward until the page reaches the end of the measured range; each step must leave
    // nMax unchanged.
    for (int page = 0; page < 1000 && Scroll().nPos + static_cast<int>(Scroll().nPage) <= measured;
         ++page) {
        driver_.Key("right");
        EXPECT_EQ(Scroll().nMax, measured);
    }
    const SCROLLINFO end = Scroll();
    EXPECT_EQ(end.nPos, end.nMax - static_cast<int>(end.nPage) + 1);
    EXPECT_TRUE(FindText(Heading(kMessages - 1)));
    int lowest = 0;
    for (const auto& [text, rect] : Shown().texts) {
        lowest = std::max<int>(lowest, rect.bottom);
    }
    EXPECT_GT(lowest, kListHeight - 20) << "the newest message ends at the bottom again";

    // Dragging the thumb from the bottom to the top shows the first message.
    RECT window{};
    GetWindowRect(list_->GetHWND(), &window);
    const int barX = window.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    // Two pixels for the border and two more above the down arrow lands inside the thumb, which
    // sits at the bottom after paging down.
    const int thumbY = window.bottom - 2 - GetSystemMetrics(SM_CYVSCROLL) - 2;
    platform::user::InjectPointer(platform::user::PointerAction::Down, {barX, thumbY});
    platform::user::InjectPointer(platform::user::PointerAction::Move, {barX, window.top});
    platform::user::InjectPointer(platform::user::PointerAction::Up, {barX, window.top});
    driver_.Idle();
    EXPECT_EQ(Scroll().nPos, 0);
    EXPECT_TRUE(FindText(u"Head 0 : "));
}

// A source longer than the list estimates at once: the messages far from its end start
// from the average height and take their own estimates while the list is idle. Before that
// the view at each place is the one a list of the same messages added one by one shows, a
// jump to a far message included; after it the scroll bar is that list's too, and the view
// has not moved.
TEST_F(ListViewOfManyMessages, ALongSourceShowsTheSameViewsBeforeAndAfterItsIdleEstimates) {
    // Each case sets where the list opens, as the end or a message index, and how many pages to
    // move up and down from there.
    constexpr int kLong = 6000;
    const struct {
        const char* name;
        int jumpTo;  // -1: opened at the end
        int pagesUp;
        int pagesDown;
    } cases[] = {{"the first screen", -1, 0, 0},
                 {"a page back", -1, 1, 0},
                 {"pages back and forth", -1, 6, 2},
                 {"a jump to the first message", 0, 0, 0},
                 {"a jump far back, then pages on", 1500, 0, 3},
                 {"a jump back, then a page further back", 3000, 1, 0}};
    const auto go = [&](int jumpTo, int pagesUp, int pagesDown) {
        if (jumpTo < 0) {
            list_->ScrollToBottom(1);
        } else {
            // For case jumps, ScrollToItem places the list at that message index instead of the
            // end.
            list_->ScrollToItem(jumpTo);
        }
        list_->SetFocus();
        driver_.Idle();
        for (int page = 0; page < pagesUp; ++page) {
            driver_.Key("left");
        }
        for (int page = 0; page < pagesDown; ++page) {
            driver_.Key("right");
        }
        return Shown();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewList();
        AddOneByOne(kLong);
        const View added = go(c.jumpTo, c.pagesUp, c.pagesDown);

        NewList();
        list_->AddItemSource(std::make_shared<NumberedMessages>(kLong));
        const View early = go(c.jumpTo, c.pagesUp, c.pagesDown);
        // Only the texts are compared here, with the one-by-one list's own scroll info
        // substituted, because the range is still estimated.
        EXPECT_TRUE((View{added.scroll, early.texts} == added)) << "the same messages in place";
        EXPECT_NE(early.scroll.nMax, added.scroll.nMax) << "the range is still an estimate";

        // A second of virtual time lets the idle estimates finish, after which both range and
        // texts must match the one-by-one list, and the texts must not have moved from the early
        // view.
        driver_.Wait(1000);
        const View settled = Shown();
        EXPECT_TRUE(settled == added) << "the range and the place of the one-by-one list";
        EXPECT_TRUE((View{early.scroll, settled.texts} == early)) << "the view did not move";
    }
}

// A font change reaches messages not made yet; a message given another element keeps it
// when it is let go and shown again; copies of the data hold every message whole.
TEST_F(ListViewOfManyMessages, SourceMessagesFollowSetFontAddSubItemAndGetData) {
    NewList();
    AddFromSource();
    // AddSubItem on a source message that has not been made yet still returns its index, 0.
    EXPECT_EQ(list_->AddSubItem(0, u"an added line", Font(), kBlue, 1), 0);
    list_->SetFont(u"Tahoma", -20);
    PageToTheTop();
    ASSERT_TRUE(FindText(u"an added line"));
    // Scrolling to the bottom takes message 0 out of view; paging back must show the added line
    // again.
    list_->ScrollToBottom(1);
    driver_.Idle();
    PageToTheTop();
    EXPECT_TRUE(FindText(u"an added line")) << "kept after it was out of view";

    const CListView::CLVItems data = list_->GetData();
    ASSERT_EQ(data.size(), static_cast<std::size_t>(kMessages));
    // Message 0 has its two made elements plus the added one; every message, made or not, must
    // carry its texts, the red heading and the font from SetFont.
    EXPECT_EQ(data[0].GetElementCount(), 3);
    for (int i = 0; i < kMessages; ++i) {
        SCOPED_TRACE(i);
        const CLVItem& message = data[static_cast<std::size_t>(i)];
        ASSERT_GE(message.GetElementCount(), 2);
        EXPECT_EQ(message.GetElement(0).items.GetText(), CString(Heading(i)));
        EXPECT_EQ(message.GetElement(0).color, kRed);
        EXPECT_EQ(message.GetElement(1).items.GetText(), CString(NumberedText(i)));
        EXPECT_EQ(message.GetElement(1).font.lfHeight, -20);
    }
}

// A conversation as the program shows one, with the program's own smileys: wrapped text,
// pictures between words, and the smileys moving on the clock. With NUV_DEMO_SCREENSHOT
// set, the scene is saved there as a PNG.
class ListViewDemo : public ListViewWindow {
  protected:
    // Copies a smiley from the NUV_DEVICE_IMAGE tree on the host into the device and returns the
    // device path; a missing file gives an empty byte vector, which the Load check in Message then
    // reports.
    std::u16string Smiley(const char* file) {
        const std::u16string path =
            u"\\Program Files\\NUV\\" + std::u16string(file, file + std::strlen(file));
        std::ifstream in(
            std::filesystem::path(NUV_DEVICE_IMAGE) / "Program Files/NUV/Smilies/Animated" / file,
            std::ios::binary);
        WriteDeviceFile(path, std::vector<BYTE>(std::istreambuf_iterator<char>(in), {}));
        return path;
    }
};

TEST_F(ListViewDemo, ConversationWithAnimatedSmileys) {
    // A larger list than CreateList makes, to fit the whole conversation.
    ASSERT_NE(list_->Create(WS_VISIBLE | WS_BORDER, {0, 0, 240, 268}, parent_, 12345), 0);
    const std::u16string smile = Smiley("ab.gif");
    const std::u16string wink = Smiley("ad.gif");
    const std::u16string laugh = Smiley("ag.gif");
    CListView::CLVItems messages;
    messages.push_back(
        Message(u"Alice", u"Hi! Are we still on for tonight? :-)", u":-)", smile.c_str()));
    messages.push_back(Message(u"Me",
                               u"Of course ;-) I will bring the tickets and the snacks, "
                               u"see you at the station at seven ;-)",
                               u";-)", wink.c_str()));
    messages.push_back(Message(u"Alice",
                               u":-D:-D great, a long word: "
                               u"Donaudampfschifffahrtsgesellschaft",
                               u":-D", laugh.c_str()));
    list_->LoadData(messages);
    driver_.Idle();
    EXPECT_TRUE(FindText(u"Alice : "));
    EXPECT_TRUE(FindText(u"Donaudampf"));
    const POINT origin = ToScreen(0, 0);
    const auto listPixels = [&] {
        const auto& screen = driver_.Screen();
        std::vector<std::uint32_t> pixels;
        // Reads 238 x 266 pixels from the client origin, two fewer than the list's size in each
        // direction.
        for (int y = 0; y < 266; ++y) {
            pixels.insert(pixels.end(), screen.Row(origin.y + y) + origin.x,
                          screen.Row(origin.y + y) + origin.x + 238);
        }
        return pixels;
    };
    const std::vector<std::uint32_t> first = listPixels();
    bool moved = false;
    // Polls every 50 ms, for at most one second of virtual time, until any pixel of the list
    // changes.
    for (int step = 0; step < 20 && !moved; ++step) {
        driver_.Wait(50);
        moved = listPixels() != first;
    }
    EXPECT_TRUE(moved) << "the smileys animate";
    // Only when the variable is set is the screen saved to the path it names.
    if (const char* file = std::getenv("NUV_DEMO_SCREENSHOT")) {
        driver_.Screenshot(file);
    }
}

}  // namespace
