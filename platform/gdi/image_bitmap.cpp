/*
 * Makes GDI bitmaps and icons from ARGB images and resamples images by area averaging. Each entry
 * point first checks with IsWellFormed that the sizes are positive and that the pixel count
 * matches width times height. Bitmaps get the alpha flattened over a background colour; icons keep
 * the image with its alpha for DrawIconEx to blend. ScaleImage sums each destination pixel's
 * source footprint with fractional edge weights given by Overlap.
 */
#include "gdi/image_bitmap.h"

#include <algorithm>
#include <array>

#include "gdi/device_context.h"
#include "gdi/raster.h"

namespace platform::gdi {
namespace {

// The product is taken in size_t so that it cannot overflow int.
bool IsWellFormed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.argb.size() == static_cast<std::size_t>(image.width) * image.height;
}

// How much of source cell `cell` lies in [start, end) (all in source units).
double Overlap(int cell, double start, double end) {
    // For example, cell 2 with [1.5, 2.25) gives min(3, 2.25) - max(2, 1.5) = 0.25; a cell outside
    // the range gives 0.
    return std::max(0.0, std::min<double>(cell + 1, end) - std::max<double>(cell, start));
}

}  // namespace

HBITMAP CreateBitmapFromImage(const Image& image, COLORREF background) {
    if (!IsWellFormed(image)) {
        return nullptr;
    }
    auto bitmap = MakeBitmap(image.width, image.height);
    if (!bitmap) {
        return nullptr;
    }
    // Each pixel is blended over this colour by its own alpha.
    const std::uint32_t under = PixelOf(background);
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* row = bitmap->surface->Row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.argb[static_cast<std::size_t>(y) * image.width + x];
            row[x] = Blend(under, argb & 0xFFFFFF, argb >> 24);
        }
    }
    return static_cast<HBITMAP>(Register(std::move(bitmap)));
}

HICON CreateIconFromImage(const Image& image) {
    if (!IsWellFormed(image)) {
        return nullptr;
    }
    return Make<HICON, Icon>(image);
}

Image ScaleImage(const Image& image, int width, int height) {
    Image scaled;
    if (!IsWellFormed(image) || !IsReasonableBitmapSize(width, height)) {
        return scaled;
    }
    scaled.width = width;
    scaled.height = height;
    scaled.argb.resize(static_cast<std::size_t>(width) * height);
    // Each destination pixel covers stepX by stepY source units. For example, scaling 3 wide to 2
    // gives a step of 1.5, and x = 1 covers [1.5, 3): half of cell 1 and all of cell 2.
    const double stepX = static_cast<double>(image.width) / width;
    const double stepY = static_cast<double>(image.height) / height;
    for (int y = 0; y < height; ++y) {
        const double top = y * stepY;
        const double bottom = top + stepY;
        for (int x = 0; x < width; ++x) {
            const double left = x * stepX;
            const double right = left + stepX;
            // Colour is weighted by alpha so transparent pixels do not tint the edges.
            std::array<double, 4> sum{};  // alpha, alpha*r, alpha*g, alpha*b
            double area = 0;
            // Starts at the cell that holds the top edge and stops at the image's edge; partial
            // cells at either end get fractional weights.
            for (int sy = static_cast<int>(top); sy < std::min<double>(bottom, image.height);
                 ++sy) {
                const double wy = Overlap(sy, top, bottom);
                for (int sx = static_cast<int>(left); sx < std::min<double>(right, image.width);
                     ++sx) {
                    const double weight = wy * Overlap(sx, left, right);
                    const std::uint32_t p =
                        image.argb[static_cast<std::size_t>(sy) * image.width + sx];
                    const double alpha = (p >> 24) * weight;
                    sum[0] += alpha;
                    sum[1] += alpha * ((p >> 16) & 0xFF);
                    sum[2] += alpha * ((p >> 8) & 0xFF);
                    sum[3] += alpha * (p & 0xFF);
                    area += weight;
                }
            }
            std::uint32_t result = 0;
            // A footprint with no alpha at all stays fully transparent zero.
            if (sum[0] > 0) {
                // Colour is divided by the summed alpha, giving an alpha-weighted mean; alpha is
                // divided by the covered area, giving a plain mean. Adding 0.5 rounds to nearest.
                const auto channel = [&](int i) {
                    return static_cast<std::uint32_t>(
                        std::clamp(sum[i] / sum[0] + 0.5, 0.0, 255.0));
                };
                const auto alpha =
                    static_cast<std::uint32_t>(std::clamp(sum[0] / area + 0.5, 0.0, 255.0));
                result = (alpha << 24) | (channel(1) << 16) | (channel(2) << 8) | channel(3);
            }
            scaled.argb[static_cast<std::size_t>(y) * width + x] = result;
        }
    }
    return scaled;
}

}  // namespace platform::gdi
