// A decoded GIF: every frame already composited over the frames before it, so any frame
// can be drawn on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GifFrame {
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, alpha 0 or 255, canvas size, row-major
    int delayMs = 0;                    // how long the frame stays up
};

struct GifAnimation {
    // The number of plays of an animation that repeats without end.
    static constexpr int kPlaysForever = 0;

    int width = 0;
    int height = 0;
    std::vector<GifFrame> frames;
    int plays = 1;  // how often the frames run through; kPlaysForever for ever

    std::size_t DecodedBytes() const {
        return frames.size() * static_cast<std::size_t>(width) * height * sizeof(std::uint32_t);
    }
};
