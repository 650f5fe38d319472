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
    struct Picture {
        std::vector<COLORREF> pixels;  // row-major, width x height
        std::vector<bool> transparent;
    };
    std::vector<Picture> pictures;
};

ImageListData* FindImageList(HIMAGELIST list);
// Draws image `index` with every pixel `scale` times as large (for the 192-dpi screen).
bool DrawImage(HIMAGELIST list, int index, HDC dc, int x, int y, int scale, UINT style);

}  // namespace platform::commctrl
