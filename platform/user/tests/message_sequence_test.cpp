// The messages a window receives for creation, showing, moving, focus changes and
// destruction, as tables.
#include "user_test_support.h"

using user_test::Log;
using user_test::Received;
using user_test::RecorderClass;

namespace {

class MessageSequence : public user_test::WindowTest {
  protected:
    void ExpectLog(const std::vector<Received>& expected) {
        EXPECT_EQ(Log(), expected)
            << "got: " << user_test::Describe(Log()) << "\nwant: " << user_test::Describe(expected);
        Log().clear();
    }
};

TEST_F(MessageSequence, CreatingAVisibleTopLevelWindowActivatesAndFocusesIt) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    ASSERT_TRUE(top);
    ExpectLog({{top, WM_NCCREATE, 0},
               {top, WM_CREATE, 0},
               {top, WM_SIZE, 0},
               {top, WM_MOVE, 0},
               {top, WM_SHOWWINDOW, TRUE},
               {top, WM_WINDOWPOSCHANGING, 0},
               {top, WM_WINDOWPOSCHANGED, 0},
               {top, WM_ACTIVATE, WA_ACTIVE},
               {top, WM_SETFOCUS, 0}});
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(MessageSequence, CreatingChildrenNeitherActivatesNorFocuses) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    HWND shown = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    HWND hidden = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"), 0);
    ExpectLog({{shown, WM_NCCREATE, 0},
               {shown, WM_CREATE, 0},
               {shown, WM_SIZE, 0},
               {shown, WM_MOVE, 0},
               {shown, WM_SHOWWINDOW, TRUE},
               {shown, WM_WINDOWPOSCHANGING, 0},
               {shown, WM_WINDOWPOSCHANGED, 0},
               {hidden, WM_NCCREATE, 0},
               {hidden, WM_CREATE, 0},
               {hidden, WM_SIZE, 0},
               {hidden, WM_MOVE, 0}});
    EXPECT_EQ(GetFocus(), top);
}

LRESULT CALLBACK RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user_test::RecordingProc(hwnd, message, wParam, lParam);
    return message == WM_CREATE ? -1 : DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(MessageSequence, AWindowRefusingCreationIsDestroyedAndNotReturned) {
    user_test::ProcClass(u"Refusing", RefusingProc);
    EXPECT_EQ(CreateTopLevel(u"Refusing"), nullptr);
    ASSERT_EQ(Log().size(), 4u) << user_test::Describe(Log());
    const HWND hwnd = Log()[0].hwnd;
    ExpectLog({{hwnd, WM_NCCREATE, 0},
               {hwnd, WM_CREATE, 0},
               {hwnd, WM_DESTROY, 0},
               {hwnd, WM_NCDESTROY, 0}});
    EXPECT_FALSE(IsWindow(hwnd));
}

struct PositionCase {
    const char* name;
    RECT target;  // x, y, width, height
    UINT flags;
    std::vector<UINT> after;  // what follows WM_WINDOWPOSCHANGED
};

TEST_F(MessageSequence, SetWindowPosAnnouncesOnlyWhatChanged) {
    const PositionCase cases[] = {
        {"move and size", {5, 6, 70, 80}, SWP_NOZORDER, {WM_MOVE, WM_SIZE}},
        {"no size", {5, 6, 70, 80}, SWP_NOZORDER | SWP_NOSIZE, {WM_MOVE}},
        {"no move", {5, 6, 70, 80}, SWP_NOZORDER | SWP_NOMOVE, {WM_SIZE}},
        {"same place and size", {10, 10, 40, 40}, SWP_NOZORDER, {}},
    };
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND child = CreateChild(top, {10, 10, 50, 50}, RecorderClass(u"Recorder"));
        Settle();
        ASSERT_TRUE(SetWindowPos(child, nullptr, c.target.left, c.target.top, c.target.right,
                                 c.target.bottom, c.flags));
        std::vector<Received> expected{{child, WM_WINDOWPOSCHANGING, 0},
                                       {child, WM_WINDOWPOSCHANGED, 0}};
        for (UINT message : c.after) {
            expected.push_back({child, message, 0});
        }
        ExpectLog(expected);
        DestroyWindow(child);
    }
}

LRESULT CALLBACK PositionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static std::vector<WINDOWPOS>* seen = nullptr;
    if (message == WM_USER) {
        seen = reinterpret_cast<std::vector<WINDOWPOS>*>(lParam);
        return 0;
    }
    if (message == WM_WINDOWPOSCHANGED && seen) {
        seen->push_back(*reinterpret_cast<const WINDOWPOS*>(lParam));
    }
    if (message == WM_WINDOWPOSCHANGING) {
        // A window may change what it is given: here it keeps its width at 30.
        reinterpret_cast<WINDOWPOS*>(lParam)->cx = 30;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(MessageSequence, WindowPosCarriesTheNoSizeFlagAndTheWindowsChanges) {
    user_test::ProcClass(u"Positioned", PositionProc);
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 50, 50}, u"Positioned");
    std::vector<WINDOWPOS> seen;
    SendMessageW(child, WM_USER, 0, reinterpret_cast<LPARAM>(&seen));
    SetWindowPos(child, nullptr, 1, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(child, nullptr, 0, 0, 90, 90, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].flags & SWP_NOSIZE);
    EXPECT_FALSE(seen[1].flags & SWP_NOSIZE);
    RECT rect{};
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.right - rect.left, 30);
    EXPECT_EQ(rect.bottom - rect.top, 90);
    SendMessageW(child, WM_USER, 0, 0);
}

TEST_F(MessageSequence, FocusMovesWithKillFocusBeforeSetFocus) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND first = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    HWND second = CreateChild(top, {0, 50, 50, 100}, RecorderClass(u"Recorder"));
    SetFocus(first);
    Settle();
    EXPECT_EQ(SetFocus(second), first);
    ExpectLog({{first, WM_KILLFOCUS, 0}, {second, WM_SETFOCUS, 0}});
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(SetFocus(second), second);
    ExpectLog({});
}

TEST_F(MessageSequence, FocusOnAnInactiveWindowActivatesItsTopLevelWindowFirst) {
    HWND one = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND two = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(one, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    Settle();
    SetFocus(child);
    ExpectLog({{two, WM_ACTIVATE, WA_INACTIVE},
               {one, WM_ACTIVATE, WA_ACTIVE},
               {two, WM_KILLFOCUS, 0},
               {one, WM_SETFOCUS, 0},
               {one, WM_KILLFOCUS, 0},
               {child, WM_SETFOCUS, 0}});
    EXPECT_EQ(GetActiveWindow(), one);
}

TEST_F(MessageSequence, DestroyingHidesThenDestroysParentsFirstAndFinishesChildrenFirst) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    HWND grandchild = CreateChild(child, {0, 0, 10, 10}, RecorderClass(u"Recorder"));
    Settle();
    ASSERT_TRUE(DestroyWindow(top));
    ExpectLog({{top, WM_WINDOWPOSCHANGING, 0},
               {top, WM_WINDOWPOSCHANGED, 0},
               {top, WM_KILLFOCUS, 0},
               {top, WM_ACTIVATE, WA_INACTIVE},
               {top, WM_DESTROY, 0},
               {child, WM_DESTROY, 0},
               {grandchild, WM_DESTROY, 0},
               {grandchild, WM_NCDESTROY, 0},
               {child, WM_NCDESTROY, 0},
               {top, WM_NCDESTROY, 0}});
    for (HWND hwnd : {top, child, grandchild}) {
        EXPECT_FALSE(IsWindow(hwnd));
    }
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageSequence, DestroyingAnOwnerDestroysItsOwnedWindowsFirst) {
    HWND owner = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND owned = CreateTopLevel(RecorderClass(u"Recorder"), WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    Settle();
    DestroyWindow(owner);
    std::vector<UINT> destroyed;
    for (const auto& entry : Log()) {
        if (entry.message == WM_NCDESTROY) {
            destroyed.push_back(entry.hwnd == owned ? 1 : 2);
        }
    }
    EXPECT_EQ(destroyed, (std::vector<UINT>{1, 2}));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(MessageSequence, HidingTheActiveWindowActivatesTheNextOne) {
    HWND below = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND above = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    ShowWindow(above, SW_HIDE);
    ExpectLog({{above, WM_SHOWWINDOW, FALSE},
               {above, WM_WINDOWPOSCHANGING, 0},
               {above, WM_WINDOWPOSCHANGED, 0},
               {above, WM_KILLFOCUS, 0},
               {above, WM_ACTIVATE, WA_INACTIVE},
               {below, WM_ACTIVATE, WA_ACTIVE},
               {below, WM_SETFOCUS, 0}});
    EXPECT_FALSE(IsWindowVisible(above));
    EXPECT_EQ(GetActiveWindow(), below);
}

TEST_F(MessageSequence, EnablingTextAndCloseAreAnnounced) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    Settle();
    EXPECT_FALSE(EnableWindow(child, FALSE));  // it was enabled
    EXPECT_TRUE(EnableWindow(child, FALSE));   // now it was disabled: nothing happens
    EXPECT_TRUE(EnableWindow(child, TRUE));
    SetWindowTextW(child, u"Hello");
    ExpectLog({{child, WM_ENABLE, FALSE}, {child, WM_ENABLE, TRUE}, {child, WM_SETTEXT, 0}});
    SendMessageW(top, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace
