#include "shell_test_fixture.h"

namespace platform::aygshell {

namespace {

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_HOTKEY:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_INITMENUPOPUP:
        case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP:
        case WM_CONTEXTMENU:
            ShellTestLog().Received(hwnd, message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

message_sequence::Recorder& ShellTestLog() {
    static message_sequence::Recorder log;
    return log;
}

void ShellTest::SetUp() {
    Clock::Get().UseVirtual(0);
    static const HINSTANCE registered = RegisterResourceModule(nuv::ProgramResources());
    instance_ = registered;
    Log().Clear();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = instance_;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = u"ShellTestMain";
    RegisterClassW(&windowClass);
    main_ = CreateWindowExW(0, u"ShellTestMain", u"NUV", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
    ASSERT_NE(main_, nullptr);
    SetFocus(main_);
    driver_.Idle();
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
