// Typing into the input box: 1,000 characters one by one, each one laid out and painted as a person
// would see it, in words of five letters and a blank so that the lines wrap.
#include <benchmark/benchmark.h>

#include "CEditStd.h"
#include "win32/user.h"

namespace {

constexpr int kCharacters = 1000;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

void BM_TypeIntoInputBox(benchmark::State& state) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = u"Bench Parent";
    RegisterClassW(&windowClass);
    HWND parent = CreateWindowExW(0, u"Bench Parent", u"Parent", WS_VISIBLE | WS_POPUP, 0, 0, 240,
                                  320, nullptr, nullptr, nullptr, nullptr);
    CEditStd edit;
    edit.SetFont(u"Tahoma", -12);
    edit.Create(WS_VISIBLE | WS_BORDER | WS_VSCROLL, {0, 280, 240, 320}, parent, 110);
    HWND input = edit.GetHWND();
    for (auto _ : state) {
        state.PauseTiming();
        edit.ResetText();
        UpdateWindow(input);
        state.ResumeTiming();
        for (int i = 0; i < kCharacters; ++i) {
            const WCHAR ch = i % 6 == 5 ? u' ' : static_cast<WCHAR>(u'a' + i % 26);
            SendMessageW(input, WM_CHAR, ch, 0);
            UpdateWindow(input);
        }
    }
    state.SetLabel(std::to_string(kCharacters) + " characters, one paint each");
    DestroyWindow(parent);
}
BENCHMARK(BM_TypeIntoInputBox)->Unit(benchmark::kMillisecond);

}  // namespace
