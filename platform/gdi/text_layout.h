// Where DrawTextW puts each line: prefix handling, line and word breaks, ellipsis and
// alignment, independent of any font (the caller measures).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace platform::gdi {

struct LaidOutLine {
    std::u16string text;
    std::vector<int> advances;  // per UTF-16 unit
    int width = 0;
    POINT topLeft{0, 0};
    int underlinedUnit = -1;
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    RECT bounds{0, 0, 0, 0};   // what DT_CALCRECT reports
    int returnedHeight = 0;    // what DrawTextW returns
    std::u16string shownText;  // the text as shown (prefixes resolved, lines joined)
};

// Advances (pixels) of each UTF-16 unit of a string in the font drawing it.
using MeasureFunction = std::function<std::vector<int>(std::u16string_view)>;

TextLayout LayoutText(std::u16string_view text, const RECT& rect, UINT format,
                      const MeasureFunction& measure, int lineHeight, int averageCharWidth);

}  // namespace platform::gdi
