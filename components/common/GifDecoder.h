// Turns the bytes of a GIF file into a GifAnimation. This is the only place that knows the
// GIF library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "GifAnimation.h"

// What a picture may cost: a file over these limits is refused rather than decoded, so a
// hostile header cannot make us allocate gigabytes.
struct GifLimits {
    int maxSide = 1024;  // canvas and frame width and height
    int maxFrames = 1000;
    std::size_t maxDecodedBytes = 16u * 1024 * 1024;  // all composited frames together
};

// Frames shorter than this are shown for kShortFrameDelayMs, as browsers do: many GIFs
// carry a zero delay meaning "as fast as sensible".
constexpr int kShortestFrameDelayMs = 20;
constexpr int kShortFrameDelayMs = 100;

// The animation, or nullopt when the bytes are not a complete GIF within `limits`
// (wrong signature, truncated or damaged data, no frame, no colour table, too large).
std::optional<GifAnimation> DecodeGif(std::span<const std::uint8_t> bytes,
                                      const GifLimits& limits = {});
