/*
 * Gives each shell test a focused main window on virtual time. The window's class records
 * commands, keys and menu-loop messages into one shared log. CreateBar asks the shell for a
 * soft-key bar over that window, built from the shell's test resources.
 */
#include "shell_test_fixture.h"

#include "recording_class.h"

namespace platform::aygshell {

message_sequence::Recorder& ShellTest::Log() {
    static message_sequence::Recorder log;
    return log;
}

void ShellTest::SetUp() {
    Clock::Get().UseVirtual(0);
    // Static, so only the first test registers the resources, and every later test reuses the
    // handle it got.
    static const HINSTANCE registered = RegisterResourceModule(fixture::ShellResources());
    instance_ = registered;
    Log().Clear();
    const LPCWSTR recording = message_sequence::RecordingClass(
        u"ShellTestMain", Log(),
        {WM_COMMAND, WM_HOTKEY, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_INITMENUPOPUP, WM_ENTERMENULOOP,
         WM_EXITMENULOOP, WM_CONTEXTMENU},
        instance_);
    main_ = CreateWindowExW(0, recording, u"NUV", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
    ASSERT_NE(main_, nullptr);
    SetFocus(main_);
    driver_.Idle();
    // Cleared again after idling, so the messages from creating and focusing the window stay out
    // of the test's record.
    Log().Clear();
}

void ShellTest::TearDown() {
    DestroyWindow(main_);
    driver_.Idle();
    Clock::Get().UseReal();
}

HWND ShellTest::CreateBar(UINT record) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = main_;
    info.nToolBarId = record;
    info.hInstRes = instance_;
    EXPECT_TRUE(SHCreateMenuBar(&info));
    driver_.Idle();
    return info.hwndMB;
}

}  // namespace platform::aygshell
