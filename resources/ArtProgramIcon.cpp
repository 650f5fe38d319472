/*
 * Draws the program icon as 16x16 text art with its own three-colour palette, and returns it
 * together with its 32x32 double.
 */
#include "PixelArt.h"
#include "ProgramArt.h"

namespace nuv::res {

std::vector<platform::Image> ProgramIcon() {
    // '.' is not in this palette, so the corners and the cells around the bubble's tail come out
    // transparent: PixelArt leaves unknown characters at 0.
    const platform::Image small = PixelArt(
        {
            "..############..",
            ".#BBBBBBBBBBBB#.",
            "#BBBBBBBBBBBBBB#",
            "#BBWWBBBBBBWWBB#",
            "#BBWWWBBBBBWWBB#",
            "#BBWWWWBBBBWWBB#",
            "#BBWWBWWBBBWWBB#",
            "#BBWWBBWWBBWWBB#",
            "#BBWWBBBWWBWWBB#",
            "#BBWWBBBBWWWWBB#",
            "#BBWWBBBBBWWWBB#",
            "#BBBBBBBBBBBBBB#",
            ".#BBBBBBBBBBBB#.",
            "..####BB######..",
            ".....#B#........",
            ".....##.........",
        },
        {{'#', 0xFF0B3D91}, {'B', 0xFF2F7FE0}, {'W', 0xFFFFFFFF}});
    return {small, Doubled(small)};
}

}  // namespace nuv::res
