// What changed on the screen since the last compose, so that composing copies only that.
#pragma once

#include <vector>

#include "win32/types.h"

namespace platform::user {

// A few rectangles in screen coordinates rather than one bounding box: a changed list row
// and the clock at the other end of the screen would make a box of nearly all of it.
// Rectangles that overlap or touch merge; past a handful they all merge into one box, so
// that composing never walks a long list.
class ScreenDamage {
  public:
    void Add(const RECT& area);
    void AddWholeScreen() { whole_ = true; }
    void Clear();

    bool Empty() const { return !whole_ && areas_.empty(); }
    bool WholeScreen() const { return whole_; }
    const std::vector<RECT>& Areas() const { return areas_; }

  private:
    bool whole_ = true;  // nothing was composed yet
    std::vector<RECT> areas_;
};

}  // namespace platform::user
