// A tiny palette canvas for drawing smiley frames from character sprites.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nuv::tools {

constexpr int kSmileySize = 16;

// Palette indexes; kClear is the transparent one.
enum Ink : std::uint8_t {
    kClear,
    kLine,
    kFace,
    kShade,
    kWhite,
    kRed,
    kPink,
    kBlue,
    kCyan,
    kGreen,
    kBrown,
    kGold,
    kGray,
    kOrange,
    kDarkRed,
    kFoam,
};
// 0x00RRGGBB per ink.
const std::array<std::uint32_t, 16>& SmileyPalette();

// One sprite: rows of characters, '.' leaves the pixel alone. See InkOf for the letters.
using Sprite = std::vector<std::string>;

struct Placed {
    const Sprite* sprite;
    int x;
    int y;
};

class Canvas {
  public:
    Canvas();
    // The round face with its outline, filled with `fill`.
    void Face(Ink fill);
    void Draw(const Sprite& sprite, int x, int y);
    void Draw(const Placed& placed) { Draw(*placed.sprite, placed.x, placed.y); }
    const std::array<std::uint8_t, kSmileySize * kSmileySize>& Pixels() const { return pixels_; }

  private:
    std::array<std::uint8_t, kSmileySize * kSmileySize> pixels_{};
};

}  // namespace nuv::tools
