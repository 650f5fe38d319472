/*
 * Builds the two group icons of the contact list from text art that shares one palette. Each
 * function returns the 16x16 image first and its 32x32 double second, the order the tests check
 * for every icon group.
 */
#include "ControlsArt.h"
#include "PixelArt.h"

namespace nuv::res {

namespace {

// Blue frame, pale fill, dark sign: readable on the contact list's pale background.
constexpr Palette kGroupPalette = {{'#', 0xFF1F4E8C}, {'.', 0xFFF2F6FC}, {'S', 0xFF10233F}};

}  // namespace

// The open group's box holds only a horizontal bar of sign pixels, two rows high. The frame and
// fill match the collapsed icon, so the two icons differ only in the sign.
std::vector<platform::Image> GroupExpandedIcon() {
    const platform::Image small = PixelArt(
        {
            "                ",
            "                ",
            "  ############  ",
            "  #..........#  ",
            "  #..........#  ",
            "  #..........#  ",
            "  #..........#  ",
            "  #..SSSSSS..#  ",
            "  #..SSSSSS..#  ",
            "  #..........#  ",
            "  #..........#  ",
            "  #..........#  ",
            "  #..........#  ",
            "  ############  ",
            "                ",
            "                ",
        },
        kGroupPalette);
    // Index 0 is the 16-pixel image and index 1 its 32-pixel double.
    return {small, Doubled(small)};
}

// The same box with a vertical bar crossing the horizontal one, so the sign reads as a plus.
std::vector<platform::Image> GroupCollapsedIcon() {
    const platform::Image small = PixelArt(
        {
            "                ",
            "                ",
            "  ############  ",
            "  #..........#  ",
            "  #....SS....#  ",
            "  #....SS....#  ",
            "  #....SS....#  ",
            "  #.SSSSSSSS.#  ",
            "  #.SSSSSSSS.#  ",
            "  #....SS....#  ",
            "  #....SS....#  ",
            "  #....SS....#  ",
            "  #..........#  ",
            "  ############  ",
            "                ",
            "                ",
        },
        kGroupPalette);
    return {small, Doubled(small)};
}

}  // namespace nuv::res
