// Draws a laid-out message: each run of characters in one text call (so the screen's text
// map holds whole runs), each picture at its current frame.
#pragma once

#include "CLVItem.h"
#include "ListFonts.h"
#include "MessageLayout.h"

// Draws `message` with its top-left corner at `origin`; the background is left as it is.
void PaintMessage(HWND window, HDC dc, CLVItem& message, const MessageLayout& layout, POINT origin,
                  ListFonts& fonts);

// Draws the picture at `position` again over `background` (its frame changed).
void RepaintPicture(HWND window, HDC dc, CLVItem& message, const CLVAnimationPosition& position,
                    POINT origin, COLORREF background);
