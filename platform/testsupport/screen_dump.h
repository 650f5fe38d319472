// A dump of the automation driver (its Dump call, or the `dump FILE` script line) read back:
// the window tree with the parts each window names, the text map and the wait cursor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace platform::testing {

// A picture or other part that a window draws inside itself, in screen coordinates.
struct DumpPart {
    std::string text;
    RECT rect{};
};

struct DumpWindow {
    std::string className;
    std::string text;
    RECT rect{};  // screen coordinates
    bool visible = false;
    bool enabled = false;
    bool focus = false;
    std::vector<DumpPart> parts;
    std::vector<DumpWindow> children;  // z-order, topmost first
};

// A string drawn on the screen.
struct DumpText {
    std::string text;
    RECT rect{};
    std::string color;  // "#RRGGBB"
};

struct ScreenDump {
    std::vector<DumpWindow> windows;  // top-level, z-order, topmost first
    std::vector<DumpText> texts;      // in the order they were drawn
    std::vector<std::string> sounds;  // device paths played since the previous dump
    bool waitCursor = false;
    std::string messageBoxText;  // of the message box open, whole; empty without one

    // The first string of the text map that reads exactly `text`, or nullptr.
    const DumpText* FirstText(std::string_view text) const;
    // The window that has the keyboard focus, or nullptr.
    const DumpWindow* FocusWindow() const;
};

// Throws JsonError when `json` is no dump.
ScreenDump ParseScreenDump(std::string_view json);

}  // namespace platform::testing
