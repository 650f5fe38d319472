/*
 * A window created from a recording class records only the message kinds that class was given.
 * Calling RecordingClass again with the same name moves existing windows to the new binding.
 */
#include "recording_class.h"

#include <gtest/gtest.h>

namespace message_sequence {
namespace {

TEST(RecordingClass, RecordsOnlyItsKindsAndFollowsTheLatestBinding) {
    Recorder first;
    Recorder second;
    HWND hwnd = CreateWindowExW(0, RecordingClass(u"RecordingClassTest", first, {WM_USER}), u"", 0,
                                0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 1, 2), 0);
    SendMessageW(hwnd, WM_USER + 1, 3, 4);
    EXPECT_SEQUENCE(first, "bound to the first recorder",
                    To(hwnd, {{WM_USER, kSent | kWParam | kLParam, 1, 2}}));

    // No window is created here. Rebinding the name is what moves hwnd to the second recorder with
    // only WM_USER + 1, so 5 and 6 go unrecorded and 7 is recorded.
    RecordingClass(u"RecordingClassTest", second, {WM_USER + 1});
    SendMessageW(hwnd, WM_USER, 5, 6);
    SendMessageW(hwnd, WM_USER + 1, 7, 8);
    EXPECT_SEQUENCE(first, "no longer bound", {});
    EXPECT_SEQUENCE(second, "bound anew", To(hwnd, {{WM_USER + 1, kSent | kWParam, 7}}));
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace message_sequence
