// Laying one colour over a run of pixels through a coverage mask, as text is drawn: the
// hot loop of every character on screen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// Lays `color` (no bits above its 24 colour bits) over each of `count` pixels with the
// opacity of its coverage byte, exactly as Blend does; a pixel with no coverage is left
// exactly as it was.
void BlendCoverage(std::uint32_t* pixels, const std::uint8_t* coverage, std::size_t count,
                   std::uint32_t color);

}  // namespace platform::gdi
