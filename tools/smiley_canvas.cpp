/*
 * Turns character sprites into palette indexes on a 16x16 canvas. InkOf maps sprite letters to Ink
 * values, SmileyPalette gives each Ink index its colour, Face paints the round face, and Draw
 * stamps sprites on top. A later draw overwrites an earlier one.
 */
#include "smiley_canvas.h"

#include <stdexcept>

namespace nuv::tools {
namespace {

Ink InkOf(char letter) {
    switch (letter) {
        case '#':
            return kLine;
        case 'y':
            return kFace;
        case 's':
            return kShade;
        case 'w':
            return kWhite;
        case 'r':
            return kRed;
        case 'p':
            return kPink;
        case 'b':
            return kBlue;
        case 'c':
            return kCyan;
        case 'g':
            return kGreen;
        case 'n':
            return kBrown;
        case 'o':
            return kGold;
        case 'k':
            return kGray;
        case 'a':
            return kOrange;
        case 'd':
            return kDarkRed;
        case 'f':
            return kFoam;
        default:
            // An unknown letter throws, abandoning the whole frame being drawn.
            throw std::invalid_argument(std::string("unknown sprite ink ") + letter);
    }
}

}  // namespace

const std::array<std::uint32_t, 16>& SmileyPalette() {
    // Entry i is the colour of Ink i, so this order must follow the enum. Entry 0 belongs to
    // kClear, which is written as transparent.
    static const std::array<std::uint32_t, 16> palette = {
        0xFF00FF, 0x202020, 0xFFD83A, 0xE0A820, 0xFFFFFF, 0xE02020, 0xFF90B0, 0x3060E0,
        0x60C8FF, 0x30A040, 0x805020, 0xFFC000, 0x909090, 0xFF8020, 0x901010, 0xFFF4D0,
    };
    return palette;
}

// pixels_ starts zeroed, i.e. all kClear.
Canvas::Canvas() = default;

void Canvas::Face(Ink fill) {
    // Distances measured from the centre of the 16x16 square, in doubled units to stay
    // in integers: inside radius 7 is face, the ring up to 8 is outline.
    for (int y = 0; y < kSmileySize; ++y) {
        for (int x = 0; x < kSmileySize; ++x) {
            // Doubled offsets from the centre: x 0 gives -15 and x 15 gives 15.
            const int dx = 2 * x + 1 - kSmileySize;
            const int dy = 2 * y + 1 - kSmileySize;
            const int d2 = dx * dx + dy * dy;
            // Doubled radii 13 and 16. Pixel (8,8) has d2 2 and becomes face, while corner (0,0)
            // has d2 450 and stays clear.
            if (d2 <= 13 * 13) {
                // Lower-right shading happens only for kFace, e.g. (13,10): dx 11, dy 5, sum 16,
                // d2 146, so it is shaded.
                const bool shaded = fill == kFace && dx + dy > 14;
                pixels_[y * kSmileySize + x] = shaded ? kShade : fill;
            } else if (d2 <= 16 * 16) {
                pixels_[y * kSmileySize + x] = kLine;
            }
        }
    }
}

void Canvas::Draw(const Sprite& sprite, int x, int y) {
    for (std::size_t row = 0; row < sprite.size(); ++row) {
        for (std::size_t column = 0; column < sprite[row].size(); ++column) {
            const int px = x + static_cast<int>(column);
            const int py = y + static_cast<int>(row);
            const char letter = sprite[row][column];
            // Off-canvas pixels are clipped, so sprites may sit at negative or overhanging
            // positions.
            if (letter != '.' && px >= 0 && py >= 0 && px < kSmileySize && py < kSmileySize) {
                pixels_[py * kSmileySize + px] = InkOf(letter);
            }
        }
    }
}

}  // namespace nuv::tools
