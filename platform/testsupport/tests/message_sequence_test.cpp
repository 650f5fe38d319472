/*
 * Tests sequence comparison, failure reporting and the recorder. The comparison cases run as a
 * table under SCOPED_TRACE, so a failure names its case. The report test checks the wording, and
 * the check test uses gtest-spi to catch the expected failure. The last test drives a real window
 * through a post, a dispatch and a close.
 */
#include "message_sequence.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace message_sequence {
namespace {

// Handles that are only compared and never passed to the window system.
const HWND kOne = reinterpret_cast<HWND>(0x100);
const HWND kTwo = reinterpret_cast<HWND>(0x200);

struct CompareCase {
    const char* name;
    Sequence actual;
    Sequence expected;
    bool matches;
};

// The actual entries carry kOne. Expected entries without a window match any window, while
// To(kTwo, ...) on WM_SIZE does not.
TEST(CompareSequences, MatchesEntryByEntryOnWhatTheEntryAsksFor) {
    const Sequence shown = {{WM_SHOWWINDOW, kSent, TRUE, 0, kOne}, {WM_SIZE, kSent, 0, 5, kOne}};
    const CompareCase cases[] = {
        {"equal", shown, {{WM_SHOWWINDOW, kSent | kWParam, TRUE}, {WM_SIZE, kSent}}, true},
        {"nothing for nothing", {}, {}, true},
        {"unflagged parameters are not compared",
         shown,
         {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent}},
         true},
        {"other wParam", shown, {{WM_SHOWWINDOW, kSent | kWParam, FALSE}, {WM_SIZE, kSent}}, false},
        {"other lParam", shown, {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent | kLParam, 0, 6}}, false},
        {"same lParam", shown, {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent | kLParam, 0, 5}}, true},
        {"other order", shown, {{WM_SIZE, kSent}, {WM_SHOWWINDOW, kSent}}, false},
        {"one missing", shown, {{WM_SHOWWINDOW, kSent}}, false},
        {"one more expected",
         shown,
         {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent}, {WM_MOVE, kSent}},
         false},
        {"optional missing",
         shown,
         {{WM_SHOWWINDOW, kSent}, {WM_MOVE, kSent | kOptional}, {WM_SIZE, kSent}},
         true},
        {"optional present", shown, {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent | kOptional}}, true},
        {"optional at the end",
         shown,
         {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent}, {WM_MOVE, kSent | kOptional}},
         true},
        {"posted is not sent", shown, {{WM_SHOWWINDOW, kPosted}, {WM_SIZE, kSent}}, false},
        {"the default procedure's is not the window's own",
         shown,
         {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent | kDefWinProc}},
         false},
        {"the same window", shown, To(kOne, {{WM_SHOWWINDOW, kSent}, {WM_SIZE, kSent}}), true},
        {"another window", shown, To(kOne, {{WM_SHOWWINDOW, kSent}}) + To(kTwo, {{WM_SIZE, kSent}}),
         false},
    };
    // The report is streamed into the failure, so a mismatch shows the side-by-side text.
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = CompareSequences(c.actual, c.expected);
        EXPECT_EQ(report.empty(), c.matches) << report;
    }
}

TEST(CompareSequences, ReportNamesTheFirstDifferenceAndShowsBothSequences) {
    const Sequence actual = {{WM_NCCREATE, kSent}, {WM_KILLFOCUS, kSent}};
    const Sequence expected = {{WM_NCCREATE, kSent}, {WM_SETFOCUS, kSent}};
    const std::string report = CompareSequences(actual, expected);
    EXPECT_NE(report.find("expected WM_SETFOCUS sent (entry 1), got WM_KILLFOCUS sent"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("WM_NCCREATE sent"), std::string::npos) << report;
    // An empty expected sequence sends the recorded entry to the leftover branch; WM_USER + 2 is
    // not in the name table and prints relative to WM_USER.
    EXPECT_NE(CompareSequences({{WM_USER + 2, kPosted}}, {}).find("got WM_USER+2 posted"),
              std::string::npos);
}

TEST(CheckSequence, FailsWithTheContextAndClearsTheRecorder) {
    Recorder recorder;
    // The fields in order are window, message, wParam 7, lParam, time and point.
    MSG msg{kOne, WM_TIMER, 7, 0, 0, {}};
    recorder.Posted(msg);
    // The expected wParam 8 differs from the recorded 7, and the failure text starts with the
    // context. The recorder is cleared anyway, so the second timer is checked on its own.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_SEQUENCE(recorder, "first timer", Sequence{{WM_TIMER, kPosted | kWParam, 8}}),
        "first timer: expected WM_TIMER posted w=0x8");
    EXPECT_TRUE(recorder.Messages().empty());
    recorder.Posted(msg);
    EXPECT_SEQUENCE(recorder, "second timer", Sequence{{WM_TIMER, kPosted | kWParam, 7}});
}

// A function-local static, so the plain callback below can reach it without a capture.
Recorder& WindowRecorder() {
    static Recorder recorder;
    return recorder;
}

// Records only three kinds but passes every message to Recorder::DefWindowProc. The WM_DESTROY
// produced by the default handling of WM_CLOSE therefore arrives marked kDefWinProc.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE || message == WM_DESTROY || message == WM_USER) {
        WindowRecorder().Received(hwnd, message, wParam, lParam);
    }
    return WindowRecorder().DefWindowProc(hwnd, message, wParam, lParam);
}

// The flags come from where a message was seen: the procedure, the default procedure
// (DefWindowProcW destroys a window on WM_CLOSE) or the test's own loop.
TEST(Recorder, TellsSentPostedAndDefaultProcedureMessagesApart) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = u"SequenceRecorderTest";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, u"SequenceRecorderTest", u"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // The posted WM_USER is recorded twice: as kPosted by the loop, then as kSent when
    // DispatchMessageW calls the procedure.
    PostMessageW(hwnd, WM_USER, 3, 0);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        WindowRecorder().Posted(msg);
        DispatchMessageW(&msg);
    }
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    // Only drops the other messages of window creation and destruction, so the expected list names
    // just these four.
    EXPECT_SEQUENCE(WindowRecorder().Only({WM_USER, WM_CLOSE, WM_DESTROY}), "post, then close",
                    To(hwnd, {{WM_USER, kPosted | kWParam, 3},
                              {WM_USER, kSent | kWParam, 3},
                              {WM_CLOSE, kSent},
                              {WM_DESTROY, kSent | kDefWinProc}}));
    // The default handling of WM_CLOSE destroyed the window.
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace message_sequence
