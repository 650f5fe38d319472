// Shared pieces of the window system tests: a fixture that leaves no window, message or
// clock change behind, and a window procedure that records what it receives.
#pragma once

#include <gtest/gtest.h>

#include "message_sequence.h"
#include "platform/clock.h"
#include "user/desktop.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace user_test {

// What recorded windows received, in order, limited to the messages tests talk about.
message_sequence::Recorder& Log();
// Window procedure of the "Recorder" classes: logs, then answers as DefWindowProcW.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers `name` with `proc` (once per process) and returns it.
LPCWSTR ProcClass(LPCWSTR name, WNDPROC proc, UINT style = 0, HBRUSH background = nullptr);
// A class whose windows record with RecordingProc.
LPCWSTR RecorderClass(LPCWSTR name, UINT style = 0, HBRUSH background = nullptr);
// Fills `area` (client coordinates) of the window with a colour, through GetDC.
void FillThroughDC(HWND hwnd, const RECT& area, COLORREF color);

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Pumps everything ready and empties the log.
    void Settle();
    // A visible top-level window of the work area's size and a child of it.
    HWND CreateTopLevel(LPCWSTR className, DWORD style = WS_VISIBLE, DWORD exStyle = 0,
                        HWND owner = nullptr);
    HWND CreateChild(HWND parent, RECT rect, LPCWSTR className, DWORD style = WS_VISIBLE,
                     int id = 0);
};

}  // namespace user_test
