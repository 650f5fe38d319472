// A main window that records what it receives, the program's resources and the driver:
// the ground of the shell's message-sequence tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ProgramResources.h"
#include "automation/driver.h"
#include "kernel/clock.h"
#include "menu/tests/idle_steps.h"
#include "win32/windows.h"

namespace platform::aygshell {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received>& ShellTestLog();

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Only the messages of these kinds, in order.
    std::vector<Received> Only(std::initializer_list<UINT> kinds) const;
    HWND CreateBar(UINT record);
    static POINT Centre(const RECT& rect) {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    static std::vector<Received>& Log();
    HINSTANCE instance_ = nullptr;
    HWND main_ = nullptr;
    automation::Driver driver_;
    testing::IdleSteps steps_;
};

}  // namespace platform::aygshell
