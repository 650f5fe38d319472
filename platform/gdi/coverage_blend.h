// Laying one colour over a block of pixels through a coverage mask, as text is drawn: the
// hot loop of every character on screen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// `rows` rows of `width` opacities, each row `stride` bytes after the one above.
struct CoverageMask {
    const std::uint8_t* first;
    std::size_t stride;
    std::size_t width;
    std::size_t rows;
};

// Lays `color` (no bits above its 24 colour bits) over the pixels under `mask`, the first at
// `pixels` and each row `pitch` pixels after the one above, with the opacity of each one's
// coverage byte exactly as Blend does; a pixel with no coverage is left exactly as it was.
void BlendCoverage(std::uint32_t* pixels, std::size_t pitch, const CoverageMask& mask,
                   std::uint32_t color);

}  // namespace platform::gdi
