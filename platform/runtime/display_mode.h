// The two screens the device comes with.
#pragma once

#include "platform/surface.h"

namespace platform::runtime {

// 240x320 at 96 dpi, or with `vga` 480x640 at 192 dpi.
inline gdi::DisplayConfig DisplayFor(bool vga) {
    return vga ? gdi::DisplayConfig{480, 640, 192} : gdi::DisplayConfig{240, 320, 96};
}

}  // namespace platform::runtime
