// Our artwork is drawn as text: one character a pixel, looked up in a palette. This keeps
// every icon reviewable in the source and needs no binary files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/resources.h"

namespace nuv::res {

// A palette maps a character to a colour 0xAARRGGBB; characters not in it are transparent.
using Palette = std::initializer_list<std::pair<char, std::uint32_t>>;

// Builds an image from equally long rows of palette characters.
platform::Image PixelArt(std::initializer_list<const char*> rows, Palette palette);

// Doubles every pixel, for the 192-dpi screen.
platform::Image Doubled(const platform::Image& image);

}  // namespace nuv::res
