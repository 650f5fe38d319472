// A main window that records what it receives, the shell's test resources and the driver:
// the ground of the shell's message-sequence tests.
#pragma once

#include <gtest/gtest.h>

#include "message_sequence.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/testing/idle_steps.h"
#include "shell_fixture_resources.h"
#include "win32/windows.h"

namespace platform::aygshell {

// What the owner of a popup receives while the popup is open.
inline const message_sequence::Sequence kPopupLoopSeq = {
    {WM_ENTERMENULOOP, message_sequence::kSent},
    {WM_INITMENUPOPUP, message_sequence::kSent},
    {WM_EXITMENULOOP, message_sequence::kSent}};

// The WM_COMMAND of a chosen menu item or soft key.
inline message_sequence::Sequence Command(WORD id) {
    return {{WM_COMMAND, message_sequence::kSent | message_sequence::kWParam, id}};
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HWND CreateBar(UINT record);
    static POINT Centre(const RECT& rect) {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // The commands, keys and menu-loop messages the main window received.
    static message_sequence::Recorder& Log();
    HINSTANCE instance_ = nullptr;
    HWND main_ = nullptr;
    automation::Driver driver_;
    testing::IdleSteps steps_;
};

}  // namespace platform::aygshell
