// Where the items of an input box go: lines filled left to right and wrapped where the
// next word (or picture) can start a new line, a word wider than the whole line broken
// where it no longer fits, and a line ended by every line feed. Items
// sit on the bottom of their line, so a picture makes its line taller. Caret positions
// are item indexes: position i stands before item i, position count after the last one.
#pragma once

#include <vector>

#include "win32/types.h"

struct EditGlyph {
    enum class Kind {
        Char,      // a character that belongs to its word
        Blank,     // a line may wrap after it, and it may hang past the edge
        Picture,   // a word of its own: a line may wrap before and after it
        Hidden,    // a carriage return: no width, ends nothing by itself
        LineFeed,  // ends its line
    };
    Kind kind = Kind::Char;
    int width = 0;
    int height = 0;
};

class EditLayout {
  public:
    struct Line {
        int first;  // index of the first item
        int end;    // one past the last item
        int top;
        int height;
    };

    // Lays out `glyphs` in lines at most `width` wide, each at least `lineHeight` high.
    void Lay(const std::vector<EditGlyph>& glyphs, int width, int lineHeight);

    const std::vector<Line>& Lines() const { return lines_; }
    int Height() const;
    // The left edge of item `index` (or of the end of its line for `count`).
    int X(int index) const { return x_[static_cast<std::size_t>(index)]; }
    // The line that shows caret position `position`.
    int LineOf(int position) const;
    // Caret position nearest to `x` on line `line` (never after its line feed).
    int PositionOnLine(int line, int x) const;
    // Caret position nearest to a point of the laid-out text.
    int PositionAt(int x, int y) const;

  private:
    std::vector<Line> lines_;
    std::vector<int> x_;           // per item, plus the end position
    std::vector<int> lineOfItem_;  // per item, plus the end position
    std::vector<EditGlyph::Kind> kinds_;
};
