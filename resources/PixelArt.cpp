/*
 * Turns text art into ARGB images and enlarges them. PixelArt reads the rows top to bottom and
 * left to right into one flat row-major vector, looking each character up in the palette. Doubled
 * walks that same layout back row by row.
 */
#include "PixelArt.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace nuv::res {

platform::Image PixelArt(std::initializer_list<const char*> rows, Palette palette) {
    platform::Image image;
    image.height = static_cast<int>(rows.size());
    // The width comes from the first row. An empty list gives a 0x0 image with no pixels.
    image.width = image.height == 0 ? 0 : static_cast<int>(std::strlen(*rows.begin()));
    image.argb.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (const char* row : rows) {
        // Every row must match the first row's length, or the image would not be a rectangle.
        if (static_cast<int>(std::strlen(row)) != image.width) {
            throw std::logic_error("pixel art rows differ in length");
        }
        for (const char* p = row; *p != '\0'; ++p) {
            // 0 stays for any character not in the palette. The search is linear, and the first
            // matching key wins.
            std::uint32_t colour = 0;
            for (const auto& [key, argb] : palette) {
                if (key == *p) {
                    colour = argb;
                    break;
                }
            }
            image.argb.push_back(colour);
        }
    }
    return image;
}

platform::Image Doubled(const platform::Image& image) {
    platform::Image big;
    big.width = image.width * 2;
    big.height = image.height * 2;
    big.argb.resize(static_cast<std::size_t>(big.width) * big.height);
    // Each row is widened once and then copied as the row below it.
    auto out = big.argb.begin();
    for (auto row = image.argb.begin(); row != image.argb.end(); row += image.width) {
        const auto wideRow = out;
        for (auto pixel = row; pixel != row + image.width; ++pixel) {
            *out++ = *pixel;
            *out++ = *pixel;
        }
        // Copies the row just widened right after itself, and leaves out at the start of the next
        // output row. "ab" becomes "aabb", then "aabb" again.
        out = std::copy(wideRow, out, out);
    }
    return big;
}

}  // namespace nuv::res
