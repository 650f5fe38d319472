// The messages a window receives for creation, showing, moving, focus changes and
// destruction, as tables.
#include "user_test_support.h"

using namespace message_sequence;
using user_test::Log;
using user_test::RecorderClass;

namespace {

// CreateWindowExW, before the window is shown.
const Sequence kCreateSeq = {
    {WM_NCCREATE, kSent}, {WM_CREATE, kSent}, {WM_SIZE, kSent}, {WM_MOVE, kSent}};
// Entries marked kWParam carry a third value, TRUE here and FALSE in kHideSeq, so showing and
// hiding are told apart only by the wParam of WM_SHOWWINDOW.
const Sequence kShowSeq = {{WM_SHOWWINDOW, kSent | kWParam, TRUE},
                           {WM_WINDOWPOSCHANGING, kSent},
                           {WM_WINDOWPOSCHANGED, kSent}};
const Sequence kHideSeq = {{WM_SHOWWINDOW, kSent | kWParam, FALSE},
                           {WM_WINDOWPOSCHANGING, kSent},
                           {WM_WINDOWPOSCHANGED, kSent}};
// Activation announces WM_ACTIVATE before WM_SETFOCUS. Deactivation below runs the other way
// round, with WM_KILLFOCUS first.
const Sequence kActivateSeq = {{WM_ACTIVATE, kSent | kWParam, WA_ACTIVE}, {WM_SETFOCUS, kSent}};
const Sequence kDeactivateSeq = {{WM_KILLFOCUS, kSent},
                                 {WM_ACTIVATE, kSent | kWParam, WA_INACTIVE}};
// These two follow WM_WINDOWPOSCHANGED when the position or size really changed, and are marked
// kDefWinProc as the default procedure's work.
const Sequence kMovedSeq = {{WM_MOVE, kSent | kDefWinProc}};
const Sequence kSizedSeq = {{WM_SIZE, kSent | kDefWinProc}};
const Sequence kSetFocusSeq = {{WM_SETFOCUS, kSent}};
const Sequence kKillFocusSeq = {{WM_KILLFOCUS, kSent}};
const Sequence kDestroySeq = {{WM_DESTROY, kSent}};
const Sequence kNcDestroySeq = {{WM_NCDESTROY, kSent}};

using MessageSequence = user_test::WindowTest;

// Creating a visible top-level window runs creation, then showing, then activation. The window
// ends up both active and focused.
TEST_F(MessageSequence, CreatingAVisibleTopLevelWindowActivatesAndFocusesIt) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    ASSERT_TRUE(top);
    // The three tables are joined in order and must all reach the same window.
    EXPECT_SEQUENCE(Log(), "visible top level", To(top, kCreateSeq + kShowSeq + kActivateSeq));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(MessageSequence, CreatingChildrenNeitherActivatesNorFocuses) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    HWND shown = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    // Passing 0 as the style leaves this child hidden, so below it gets kCreateSeq alone while the
    // shown one also gets kShowSeq.
    HWND hidden = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"), 0);
    EXPECT_SEQUENCE(Log(), "children", To(shown, kCreateSeq + kShowSeq) + To(hidden, kCreateSeq));
    // Neither child takes focus: it stays on the top-level window settled before they were made.
    EXPECT_EQ(GetFocus(), top);
}

// Logs every message, then fails WM_CREATE by returning -1. Everything else goes to the default
// procedure.
LRESULT CALLBACK RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user_test::RecordingProc(hwnd, message, wParam, lParam);
    return message == WM_CREATE ? -1 : DefWindowProcW(hwnd, message, wParam, lParam);
}

// Creation fails after WM_CREATE, so no handle comes back and the window is found through the log
// instead.
TEST_F(MessageSequence, AWindowRefusingCreationIsDestroyedAndNotReturned) {
    user_test::ProcClass(u"Refusing", RefusingProc);
    EXPECT_EQ(CreateTopLevel(u"Refusing"), nullptr);
    const Sequence received = Log().Messages();
    ASSERT_FALSE(received.empty());
    // The first logged message carries the handle the failed creation never returned.
    const HWND hwnd = received.front().hwnd;
    // A refused window gets no WM_SIZE or WM_MOVE. WM_CREATE is followed directly by WM_DESTROY
    // and WM_NCDESTROY.
    EXPECT_SEQUENCE(
        Log(), "refused creation",
        To(hwnd, Sequence{{WM_NCCREATE, kSent}, {WM_CREATE, kSent}} + kDestroySeq + kNcDestroySeq));
    EXPECT_FALSE(IsWindow(hwnd));
}

struct PositionCase {
    const char* name;
    RECT target;  // x, y, width, height
    UINT flags;
    Sequence after;  // what the default procedure makes of WM_WINDOWPOSCHANGED
};

// Each case sends WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED, but WM_MOVE and WM_SIZE only for
// what changed. For example, the child starts at {10, 10, 50, 50}, which is x 10, y 10, 40 by 40.
// So the target 10, 10, 40, 40 changes nothing, and no message follows the pair.
TEST_F(MessageSequence, SetWindowPosAnnouncesOnlyWhatChanged) {
    const PositionCase cases[] = {
        {"move and size", {5, 6, 70, 80}, SWP_NOZORDER, kMovedSeq + kSizedSeq},
        {"no size", {5, 6, 70, 80}, SWP_NOZORDER | SWP_NOSIZE, kMovedSeq},
        {"no move", {5, 6, 70, 80}, SWP_NOZORDER | SWP_NOMOVE, kSizedSeq},
        {"same place and size", {10, 10, 40, 40}, SWP_NOZORDER, {}},
    };
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh child per case, destroyed at the end, so every case starts from the same place
        // and size.
        HWND child = CreateChild(top, {10, 10, 50, 50}, RecorderClass(u"Recorder"));
        Settle();
        // The target's right and bottom fields are passed as SetWindowPos's width and height.
        ASSERT_TRUE(SetWindowPos(child, nullptr, c.target.left, c.target.top, c.target.right,
                                 c.target.bottom, c.flags));
        EXPECT_SEQUENCE(
            Log(), c.name,
            To(child,
               Sequence{{WM_WINDOWPOSCHANGING, kSent}, {WM_WINDOWPOSCHANGED, kSent}} + c.after));
        DestroyWindow(child);
    }
}

// The vector pointer is static, so it is shared by every window of this class. WM_USER sets it
// from lParam, and the test clears it with lParam 0 before its vector goes out of scope.
LRESULT CALLBACK PositionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static std::vector<WINDOWPOS>* seen = nullptr;
    if (message == WM_USER) {
        seen = reinterpret_cast<std::vector<WINDOWPOS>*>(lParam);
        return 0;
    }
    // Records a copy of each WINDOWPOS only while a vector is registered, so changes made during
    // creation are not counted.
    if (message == WM_WINDOWPOSCHANGED && seen) {
        seen->push_back(*reinterpret_cast<const WINDOWPOS*>(lParam));
    }
    if (message == WM_WINDOWPOSCHANGING) {
        // A window may change what it is given: here it keeps its width at 30.
        reinterpret_cast<WINDOWPOS*>(lParam)->cx = 30;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Two calls, the first a move with SWP_NOSIZE and the second a resize with SWP_NOMOVE. They show
// that WINDOWPOS keeps the flags it was given, and that an edit made in WM_WINDOWPOSCHANGING takes
// effect.
TEST_F(MessageSequence, WindowPosCarriesTheNoSizeFlagAndTheWindowsChanges) {
    user_test::ProcClass(u"Positioned", PositionProc);
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 50, 50}, u"Positioned");
    std::vector<WINDOWPOS> seen;
    SendMessageW(child, WM_USER, 0, reinterpret_cast<LPARAM>(&seen));
    SetWindowPos(child, nullptr, 1, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(child, nullptr, 0, 0, 90, 90, SWP_NOMOVE | SWP_NOZORDER);
    // One WM_WINDOWPOSCHANGED per SetWindowPos call after registration.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].flags & SWP_NOSIZE);
    EXPECT_FALSE(seen[1].flags & SWP_NOSIZE);
    RECT rect{};
    GetWindowRect(child, &rect);
    // 30, not the 90 asked for, because PositionProc rewrote cx. The height is left at 90.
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
    // SetFocus returns the window that had focus before the call.
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_SEQUENCE(Log(), "focus moves", To(first, kKillFocusSeq) + To(second, kSetFocusSeq));
    EXPECT_EQ(GetFocus(), second);
    // Focusing the window that already has focus returns it and sends nothing, as the empty
    // expectation after it shows.
    EXPECT_EQ(SetFocus(second), second);
    EXPECT_SEQUENCE(Log(), "focus stays", {});
}

// Window two was created last, so it is active. Focusing a child of window one first moves
// activation from two to one. Focus then goes to one as part of that activation, and only after
// that does it pass on to the child.
TEST_F(MessageSequence, FocusOnAnInactiveWindowActivatesItsTopLevelWindowFirst) {
    HWND one = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND two = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(one, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    Settle();
    SetFocus(child);
    EXPECT_SEQUENCE(Log(), "focus on an inactive window",
                    To(two, {{WM_ACTIVATE, kSent | kWParam, WA_INACTIVE}}) +
                        To(one, {{WM_ACTIVATE, kSent | kWParam, WA_ACTIVE}}) +
                        To(two, kKillFocusSeq) + To(one, kSetFocusSeq + kKillFocusSeq) +
                        To(child, kSetFocusSeq));
    EXPECT_EQ(GetActiveWindow(), one);
}

// Destroying a tree hides and deactivates the top-level window first. WM_DESTROY then goes from
// the top down, and WM_NCDESTROY from the bottom up: grandchild, child, top.
TEST_F(MessageSequence, DestroyingHidesThenDestroysParentsFirstAndFinishesChildrenFirst) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    HWND grandchild = CreateChild(child, {0, 0, 10, 10}, RecorderClass(u"Recorder"));
    Settle();
    ASSERT_TRUE(DestroyWindow(top));
    EXPECT_SEQUENCE(Log(), "destroying a tree",
                    To(top, Sequence{{WM_WINDOWPOSCHANGING, kSent}, {WM_WINDOWPOSCHANGED, kSent}} +
                                kDeactivateSeq + kDestroySeq) +
                        To(child, kDestroySeq) + To(grandchild, kDestroySeq + kNcDestroySeq) +
                        To(child, kNcDestroySeq) + To(top, kNcDestroySeq));
    for (HWND hwnd : {top, child, grandchild}) {
        EXPECT_FALSE(IsWindow(hwnd));
    }
    // With the only top-level window gone, nothing is left to activate or focus.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageSequence, DestroyingAnOwnerDestroysItsOwnedWindowsFirst) {
    HWND owner = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND owned = CreateTopLevel(RecorderClass(u"Recorder"), WS_VISIBLE, 0, owner);
    // For an owned top-level window, GetParent reports the owner, the same window GW_OWNER gives.
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    Settle();
    DestroyWindow(owner);
    // The log is filtered to WM_NCDESTROY, so only the order of the final messages is compared:
    // the owned window finishes before its owner.
    EXPECT_SEQUENCE(Log().Only({WM_NCDESTROY}), "owned first",
                    To(owned, kNcDestroySeq) + To(owner, kNcDestroySeq));
    EXPECT_FALSE(IsWindow(owned));
}

// The last window created is the active one. Hiding it runs kHideSeq and deactivation on it, then
// activation of the other.
TEST_F(MessageSequence, HidingTheActiveWindowActivatesTheNextOne) {
    HWND below = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND above = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    ShowWindow(above, SW_HIDE);
    EXPECT_SEQUENCE(Log(), "hiding the active window",
                    To(above, kHideSeq + kDeactivateSeq) + To(below, kActivateSeq));
    EXPECT_FALSE(IsWindowVisible(above));
    EXPECT_EQ(GetActiveWindow(), below);
}

TEST_F(MessageSequence, EnablingTextAndCloseAreAnnounced) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    HWND child = CreateChild(top, {0, 0, 50, 50}, RecorderClass(u"Recorder"));
    Settle();
    // EnableWindow returns whether the window was disabled before the call, so FALSE means it had
    // been enabled.
    EXPECT_FALSE(EnableWindow(child, FALSE));  // it was enabled
    EXPECT_TRUE(EnableWindow(child, FALSE));   // now it was disabled: nothing happens
    // The repeated disable sent nothing, so the log below holds only two WM_ENABLE messages, with
    // wParam FALSE and then TRUE.
    EXPECT_TRUE(EnableWindow(child, TRUE));
    SetWindowTextW(child, u"Hello");
    EXPECT_SEQUENCE(Log(), "enable, disable, text",
                    To(child, {{WM_ENABLE, kSent | kWParam, FALSE},
                               {WM_ENABLE, kSent | kWParam, TRUE},
                               {WM_SETTEXT, kSent}}));
    // WM_CLOSE left to the recorder class ends with the window destroyed, as the check after it
    // expects.
    SendMessageW(top, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace
