// Image lists: equally sized images kept as pixels, drawn by index.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/types.h"

namespace platform::commctrl {

struct ImageListData {
    int width = 0;
    int height = 0;
    UINT flags = 0;
    COLORREF background = 0xFFFFFFFF;  // CLR_NONE
    // Kept as the screen's pixels with the runs of unmasked ones, so that drawing one
    // copies runs instead of testing and converting every pixel.
    struct Picture {
        struct Run {
            int begin;  // columns
            int end;
        };
        std::vector<std::uint32_t> pixels;  // row-major, width x height
        std::vector<Run> runs;              // the unmasked pixels, row by row
        std::vector<std::size_t> rowRuns;   // row r's runs: [rowRuns[r], rowRuns[r + 1])
    };
    std::vector<Picture> pictures;
    // Another value after every change to what it draws, and unlike any other list's, so
    // that whoever drew from it can tell whether drawing again would draw the same.
    std::uint64_t version = 0;
};

ImageListData* FindImageList(HIMAGELIST list);
// The version of the list, 0 for none.
std::uint64_t ImageListVersion(HIMAGELIST list);
// Draws image `index` with every pixel `scale` times as large (for the 192-dpi screen).
bool DrawImage(HIMAGELIST list, int index, HDC dc, int x, int y, int scale, UINT style);

}  // namespace platform::commctrl
