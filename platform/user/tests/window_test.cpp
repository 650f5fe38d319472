// Window data, relatives, geometry, the foreground window, strings and system values.
#include <array>

#include "platform/resources.h"
#include "user_test_support.h"

using user_test::RecorderClass;

namespace {

// Adds nothing to WindowTest, so every test below gets the same setup and teardown; the name only
// groups them.
class Windows : public user_test::WindowTest {};

// Class names are folded for lookup. "ONCE ONLY" with the same procedure renews the class under
// its first atom, and another procedure under that name gets 0. GetClassNameW still reports the
// first spelling, "Once Only", which is 9 characters.
TEST_F(Windows, ClassesAreFoundWithoutCaseAndNamesStayWithTheirProcedure) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Once Only";
    wc.cbWndExtra = DLGWINDOWEXTRA;
    const ATOM atom = RegisterClassW(&wc);
    ASSERT_NE(atom, 0);
    wc.lpszClassName = u"ONCE ONLY";
    EXPECT_EQ(RegisterClassW(&wc), atom);  // a program started again registers again
    wc.lpfnWndProc = user_test::RecordingProc;
    EXPECT_EQ(RegisterClassW(&wc), 0);  // the name is taken by another procedure
    wc.lpfnWndProc = DefWindowProcW;
    // The lower-case name finds the class through the folded key. Style 0 leaves the window
    // hidden.
    HWND hwnd = CreateTopLevel(u"once only", 0);
    ASSERT_TRUE(hwnd);
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(hwnd, name, 32), 9);
    EXPECT_EQ(std::u16string(name), u"Once Only");
    // Unregistering fails while any window still uses the class.
    EXPECT_FALSE(UnregisterClassW(u"Once Only", nullptr));  // still in use
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassW(u"Once Only", nullptr));
    // Once the class is gone, creating a window fails because AddWindowLocked finds no class; a
    // name never registered fails the same way.
    EXPECT_EQ(CreateTopLevel(u"Once Only"), nullptr);
    EXPECT_EQ(CreateTopLevel(u"Never Registered"), nullptr);
}

// DLGWINDOWEXTRA extra bytes give a DWL_USER slot that is separate from GWL_USERDATA. Writing one
// slot must leave the other alone.
TEST_F(Windows, WindowDataKeepsPointersAndDialogSlots) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Dialog-like";
    wc.cbWndExtra = DLGWINDOWEXTRA;
    RegisterClassW(&wc);
    HWND hwnd = CreateTopLevel(u"Dialog-like", 0);
    int object = 0;
    const auto pointer = reinterpret_cast<LONG_PTR>(&object);
    EXPECT_EQ(SetWindowLongW(hwnd, GWL_USERDATA, pointer), 0);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_USERDATA), pointer);
    EXPECT_EQ(SetWindowLongW(hwnd, DWL_USER, pointer + 1), 0);
    EXPECT_EQ(GetWindowLongW(hwnd, DWL_USER), pointer + 1);
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_USERDATA), pointer);
    EXPECT_EQ(GetWindowLongW(hwnd, DLGWINDOWEXTRA), 0);  // past the extra bytes
    // A window starts with its class's procedure, because AddWindowLocked copies
    // windowClass->proc.
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(DefWindowProcW));
    // For a child, the id passed in the HMENU position becomes window->id, so GetDlgCtrlID and
    // GetDlgItem both see 42.
    HWND child = CreateChild(hwnd, {0, 0, 10, 10}, RecorderClass(u"Recorder"), WS_VISIBLE, 42);
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetDlgItem(hwnd, 42), child);
    EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & WS_CHILD, WS_CHILD);
    // A null handle reads as 0 rather than failing loudly.
    EXPECT_EQ(GetWindowLongW(nullptr, GWL_STYLE), 0);
}

// GetWindowTextW with room for 5 copies 4 characters plus the terminator and returns 4. Setting
// nullptr text leaves length 0.
TEST_F(Windows, TextGoesThroughTheWindowsMessages) {
    HWND hwnd = CreateTopLevel(RecorderClass(u"Recorder"));
    SetWindowTextW(hwnd, u"Contacts");
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 8);
    WCHAR text[5];
    EXPECT_EQ(GetWindowTextW(hwnd, text, 5), 4);
    EXPECT_EQ(std::u16string(text), u"Cont");
    SetWindowTextW(hwnd, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(hwnd), 0);
}

TEST_F(Windows, DefaultPlacementIsTheWorkAreaBelowTheNavigationBar) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The work area starts at y 26, below the navigation bar, and runs to the full 240x320 screen
    // size.
    EXPECT_TRUE(EqualRect(&work, std::array<RECT, 1>{RECT{0, 26, 240, 320}}.data()));
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    RECT rect{};
    GetWindowRect(top, &rect);
    EXPECT_TRUE(EqualRect(&rect, &work));
    // For a child, CW_USEDEFAULT makes InitialRect give position 0,0 and width and height 0, so
    // its rectangle is empty.
    HWND child = CreateWindowExW(0, u"Recorder", u"", WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                                 top, nullptr, nullptr, nullptr);
    GetWindowRect(child, &rect);
    EXPECT_TRUE(IsRectEmpty(&rect));
}

// The framed child is 100x100; a one-pixel border on each side leaves a 98x98 client area. Its
// client origin is 10+1 across and 20+1 below the top window's client area, which starts at screen
// y 26. Mapping (5,5) into the top window therefore adds (11,21), giving (16,26).
TEST_F(Windows, ClientCoordinatesFollowBordersAndParents) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND framed = CreateChild(top, {10, 20, 110, 120}, u"Recorder", WS_VISIBLE | WS_BORDER);
    RECT client{};
    GetClientRect(framed, &client);
    EXPECT_EQ(client.right, 98);
    EXPECT_EQ(client.bottom, 98);
    POINT point{0, 0};
    ClientToScreen(framed, &point);
    EXPECT_EQ(point.x, 11);
    EXPECT_EQ(point.y, 26 + 21);
    ScreenToClient(framed, &point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
    POINT points[2] = {{0, 0}, {5, 5}};
    MapWindowPoints(framed, top, points, 2);
    EXPECT_EQ(points[1].x, 16);
    EXPECT_EQ(points[1].y, 26);
}

// AddWindowLocked inserts each new child at the front of the list, so the newest child comes first
// in z-order. Moving to HWND_TOP puts `first` back in front.
TEST_F(Windows, RelativesFollowCreationAndZOrder) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND first = CreateChild(top, {0, 0, 10, 10}, u"Recorder");
    HWND second = CreateChild(top, {0, 0, 10, 10}, u"Recorder");
    EXPECT_EQ(GetParent(first), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);  // the newest child is on top
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr);
    SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_TRUE(IsChild(top, second));
    EXPECT_FALSE(IsChild(second, top));
}

// Setting the low bit of the handle brings `main` forward together with the windows it owns, and
// activates the frontmost one, `dialog`. The snapshot lists top-level windows front to back:
// dialog, main, other.
TEST_F(Windows, ForegroundWithTheLowBitAlsoBringsOwnedWindowsAndActivatesTheTopOne) {
    HWND main = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND dialog = CreateTopLevel(u"Recorder", WS_VISIBLE, 0, main);
    HWND other = CreateTopLevel(u"Recorder");
    // `other` was created last, so it starts in the foreground.
    ASSERT_EQ(GetForegroundWindow(), other);
    SetForegroundWindow(main);
    EXPECT_EQ(GetForegroundWindow(), main);
    SetForegroundWindow(other);
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(main) | 1));
    EXPECT_EQ(GetForegroundWindow(), dialog);
    const auto tree = platform::user::SnapshotTopLevel();
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].hwnd, dialog);
    EXPECT_EQ(tree[1].hwnd, main);
    EXPECT_EQ(tree[2].hwnd, other);
}

// The snapshot nests the child under its top-level window, so the list holds one entry. Rectangles
// are in screen terms: the child at client y 0 reports top 26.
TEST_F(Windows, SnapshotsDescribeTheTree) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    SetWindowTextW(top, u"NUV");
    HWND child = CreateChild(top, {0, 0, 50, 20}, u"Recorder");
    EnableWindow(child, FALSE);
    SetFocus(top);
    const auto tree = platform::user::SnapshotTopLevel();
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].className, u"Recorder");
    EXPECT_EQ(tree[0].text, u"NUV");
    EXPECT_TRUE(tree[0].visible);
    EXPECT_TRUE(tree[0].focused);
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].hwnd, child);
    EXPECT_FALSE(tree[0].children[0].enabled);
    EXPECT_EQ(tree[0].children[0].rect.top, 26);
}

TEST_F(Windows, LoadStringCopiesOrPointsAtTheStoredString) {
    platform::ResourceModule module;
    module.strings[1] = u"NUV";
    module.strings[10901] = u"Do you want to exit?";
    HINSTANCE instance = platform::RegisterResourceModule(module);
    WCHAR buffer[100];
    EXPECT_EQ(LoadStringW(instance, 1, buffer, 100), 3);
    EXPECT_EQ(std::u16string(buffer), u"NUV");
    // With room for 4, only 3 characters are copied and the terminator fills the last slot.
    EXPECT_EQ(LoadStringW(instance, 10901, buffer, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"Do ");
    // An unknown id returns 0 and still leaves an empty string in the buffer.
    EXPECT_EQ(LoadStringW(instance, 2, buffer, 100), 0);
    EXPECT_EQ(buffer[0], 0);
    LPCWSTR stored = nullptr;
    // A size of 0 makes LoadStringW write a pointer to the stored string into the buffer instead
    // of copying it. It returns the length, 20. The stored string has no terminator, so the length
    // must be passed along with it.
    EXPECT_EQ(LoadStringW(instance, 10901, reinterpret_cast<LPWSTR>(&stored), 0), 20);
    EXPECT_EQ(std::u16string(stored, 20), u"Do you want to exit?");
}

TEST_F(Windows, SystemValuesFollowTheDisplay) {
    auto& display = platform::gdi::Display();
    // The display is shared by all tests, so it is copied here and restored before the colour
    // checks.
    const auto saved = display;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    display = platform::gdi::DisplayConfig{480, 640, 192};
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
    // After the switch to 480x640, the scroll bar, icon and work area sizes grow too. The work
    // area top moves from 26 to 52.
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 26);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 64);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.top, 52);
    display = saved;
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    // Each call for the same colour returns the same brush. An index out of range gives a null
    // brush, or colour 0.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(500), nullptr);
    EXPECT_EQ(GetSysColor(-1), 0u);
}

TEST_F(Windows, RectangleHelpers) {
    RECT r{};
    const RECT a{0, 0, 10, 10};
    const RECT b{5, 5, 20, 20};
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_TRUE(EqualRect(&r, std::array<RECT, 1>{RECT{5, 5, 10, 10}}.data()));
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_TRUE(EqualRect(&r, std::array<RECT, 1>{RECT{0, 0, 20, 20}}.data()));
    const RECT right{5, 0, 10, 10};
    // Taking away the right half leaves the left half {0,0,5,10}.
    EXPECT_TRUE(SubtractRect(&r, &a, &right));
    EXPECT_TRUE(EqualRect(&r, std::array<RECT, 1>{RECT{0, 0, 5, 10}}.data()));
    EXPECT_TRUE(SubtractRect(&r, &a, &b));  // not a rectangle: a stays
    EXPECT_TRUE(EqualRect(&r, &a));
    // The right and bottom edges lie outside the rectangle, so x 10 misses while (9,9) hits.
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    EXPECT_TRUE(PtInRect(&a, POINT{9, 9}));
}

}  // namespace

namespace {

// Holds the procedure that UpperCaseTitles replaced. It must be set before any message reaches
// UpperCaseTitles, which forwards everything to it.
WNDPROC gOriginal = nullptr;

// Changes only ASCII a-z, by subtracting 32. The upper-case copy lives on this stack frame, so it
// stays valid until the wrapped procedure returns.
LRESULT CALLBACK UpperCaseTitles(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT && lParam) {
        std::u16string text(reinterpret_cast<LPCWSTR>(lParam));
        for (auto& ch : text) {
            ch = (ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 32) : ch;
        }
        return CallWindowProcW(gOriginal, hwnd, message, wParam,
                               reinterpret_cast<LPARAM>(text.c_str()));
    }
    return CallWindowProcW(gOriginal, hwnd, message, wParam, lParam);
}

class Subclassing : public user_test::WindowTest {};

TEST_F(Subclassing, AReplacedProcedureSeesMessagesFirstAndPassesThemOn) {
    HWND hwnd = CreateTopLevel(RecorderClass(u"Recorder"));
    // SetWindowLongW returns the procedure it replaced, here RecordingProc, which becomes the
    // target that messages are passed on to.
    gOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(UpperCaseTitles)));
    EXPECT_EQ(gOriginal, user_test::RecordingProc);
    SetWindowTextW(hwnd, u"nuv");
    WCHAR text[8];
    GetWindowTextW(hwnd, text, 8);
    EXPECT_EQ(std::u16string(text), u"NUV");
}

// Settle first pumps the paints left from creation and empties the log, so only the redraw's
// messages are recorded. RDW_UPDATENOW with RDW_ALLCHILDREN sends WM_PAINT to the parent and then
// the child before returning, so no WM_PAINT is left in the queue.
TEST_F(Subclassing, RedrawWindowPaintsTheWindowAndItsChildrenAtOnce) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 20, 20}, u"Recorder");
    Settle();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const message_sequence::Sequence kPaintSeq = {{WM_PAINT, message_sequence::kSent}};
    EXPECT_SEQUENCE(user_test::Log().Only({WM_PAINT}), "parent, then child",
                    message_sequence::To(top, kPaintSeq) + message_sequence::To(child, kPaintSeq));
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

}  // namespace
