// Messages that a CListView makes only when it needs them. A list of a hundred thousand
// messages (a long history) cannot afford to build them all when it opens: it takes an
// outline of each, enough to estimate its height for the scroll bar, and makes a message
// when it lays it out or draws it, letting it go again once it is out of view.
#pragma once

#include <array>

#include "CLVItem.h"
#include "win32/gdi.h"

// What a message will hold, in numbers: its elements' fonts and lengths.
struct CLVItemOutline {
    struct Element {
        const LOGFONTW* font = nullptr;  // owned by the source, alive as long as it is
        int length = 0;                  // in characters, about
        int wrap = 1;
    };
    static constexpr int kMaxElements = 4;

    int gap = 1;
    int elementCount = 0;
    std::array<Element, kMaxElements> elements{};
};

class CLVItemSource {
  public:
    virtual ~CLVItemSource() = default;

    virtual int GetCount() const = 0;
    // Both for 0 <= index < GetCount(); the outline must describe the message Make gives.
    virtual CLVItemOutline Outline(int index) const = 0;
    virtual CLVItem Make(int index) const = 0;
};
