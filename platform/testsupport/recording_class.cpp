/*
 * Lets a test create windows whose class procedure records chosen messages into a Recorder.
 * RecordingClass stores a binding of class name to recorder and message kinds in a process-wide
 * map, then registers the class only if it is not registered yet. RecordingProc looks the binding
 * up by the window's class name on every message.
 */
#include "recording_class.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace message_sequence {
namespace {

constexpr int kMaxClassName = 256;

struct Binding {
    Recorder* recorder;
    std::vector<UINT> kinds;
};

std::mutex bindingsMutex;
// A function-local static, built on first use.
std::map<std::u16string, Binding>& Bindings() {
    static std::map<std::u16string, Binding> bindings;
    return bindings;
}

// Messages outside the bound kinds, or to a class without a binding, go to DefWindowProcW.
// Recorded ones return 0 and get no default handling. The map lock is released before Received,
// which takes the recorder's own lock.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WCHAR name[kMaxClassName] = {};
    GetClassNameW(hwnd, name, kMaxClassName);
    Recorder* recorder = nullptr;
    {
        std::lock_guard lock(bindingsMutex);
        const auto found = Bindings().find(name);
        if (found != Bindings().end()) {
            const std::vector<UINT>& kinds = found->second.kinds;
            if (std::find(kinds.begin(), kinds.end(), message) != kinds.end()) {
                recorder = found->second.recorder;
            }
        }
    }
    if (recorder == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    recorder->Received(hwnd, message, wParam, lParam);
    return 0;
}

}  // namespace

LPCWSTR RecordingClass(LPCWSTR name, Recorder& recorder, std::vector<UINT> kinds,
                       HINSTANCE instance) {
    {
        std::lock_guard lock(bindingsMutex);
        // Naming a class again replaces its recorder and kinds, even when the registration below
        // is skipped.
        Bindings()[name] = Binding{&recorder, std::move(kinds)};
    }
    WNDCLASSW windowClass{};
    if (GetClassInfoW(instance, name, &windowClass) == 0) {
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = name;
        RegisterClassW(&windowClass);
    }
    return name;
}

}  // namespace message_sequence
