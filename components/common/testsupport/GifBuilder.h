// Hand-made GIF files for tests, written byte by byte so that tests can also make them
// wrong on purpose. Pixel data is LZW-coded without compression (a clear code before the
// table would grow), which every decoder must read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct GifFrameSpec {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indexes;  // width x height palette indexes, row-major
    int transparentIndex = -1;          // -1: none
    int disposal = 0;                   // the file's disposal method, 0 to 3
    int delayCentiseconds = 10;
    bool interlaced = false;
    std::vector<std::uint32_t> localPalette;  // 0xRRGGBB; empty: the global one
    bool withControl = true;                  // write the graphic control extension
};

struct GifSpec {
    GifSpec(int screenWidth, int screenHeight, std::vector<std::uint32_t> globalPalette,
            std::vector<GifFrameSpec> frameSpecs, std::optional<int> repeats = std::nullopt)
        : width(screenWidth),
          height(screenHeight),
          palette(std::move(globalPalette)),
          frames(std::move(frameSpecs)),
          loopRepeats(repeats) {}

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;  // global, 0xRRGGBB; empty: none
    std::vector<GifFrameSpec> frames;
    std::optional<int> loopRepeats;  // the NETSCAPE2.0 repeat count, when present
};

std::vector<std::uint8_t> BuildGif(const GifSpec& spec);

// A frame of `width` x `height` pixels all of palette index `index`.
GifFrameSpec SolidFrame(int width, int height, std::uint8_t index);
