// Where every item of a message goes: its elements flow one after another (or from a new
// line where an element asks for one), words wrap at the width, a word longer than a line
// is broken between characters, pictures stand as words of their own, and a line feed
// ends the line. Each line is as high as its tallest font or picture; everything on a
// line is centred in its height.
#pragma once

#include <vector>

#include "CLVItem.h"

// What layout needs to know about fonts.
class LayoutMeasure {
  public:
    virtual ~LayoutMeasure() = default;
    virtual int CharWidth(const LOGFONTW& font, WCHAR ch) = 0;
    virtual int LineHeight(const LOGFONTW& font) = 0;
};

// A piece of one line: characters of one element drawn in one go, or one picture.
struct LayoutRun {
    int element = 0;
    int first = 0;  // the run holds items [first, first + count) of the element
    int count = 0;
    bool picture = false;
    RECT rect{0, 0, 0, 0};      // in the message, from its top-left corner
    std::vector<int> advances;  // per character (empty for a picture)
};

struct MessageLayout {
    std::vector<LayoutRun> runs;
    int height = 0;
};

// Lays out `message` for lines `width` pixels wide.
MessageLayout LayOutMessage(const CLVItem& message, int width, LayoutMeasure& measure);

// The pictures of the layout that animate (not stopped, more than one frame).
std::vector<CLVAnimationPosition> AnimatedPictures(const CLVItem& message,
                                                   const MessageLayout& layout);
