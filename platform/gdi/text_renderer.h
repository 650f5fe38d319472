// Draws one line of text with the DC's font and colours; shared by ExtTextOutW and
// DrawTextW.
#pragma once

#include <span>
#include <string_view>

#include "gdi/device_context.h"
#include "gdi/font_instance.h"

namespace platform::gdi {

struct TextRun {
    POINT topLeft;  // logical coordinates of the line's cell
    std::u16string_view text;
    std::span<const int> advances;  // per UTF-16 unit
    int underlinedUnit = -1;        // a '&' prefix marks one character
};

int RunWidth(std::span<const int> advances);

// Draws the run (background first in OPAQUE mode) inside `clip` (surface coordinates) and
// returns the part of the line's cell that is visible, in surface coordinates.
RECT DrawTextRun(DeviceContext& dc, FontInstance& font, const TextRun& run, const RECT& clip);

}  // namespace platform::gdi
