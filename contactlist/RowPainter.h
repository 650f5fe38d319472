// Paints the rows of one layout into the off-screen bitmap of a paint: rows above the
// window are only counted, each tree stops at its first row below the window, rows outside
// the band the paint redraws are passed over, unselected contact rows come from the image
// cached in their node. Images are made when the whole picture is painted anew, as after a
// scroll, when the rows' images are what the next scroll copies; a row drawn again because
// it changed goes straight onto the picture, which keeps it until the rows move.
#pragma once

#include <functional>
#include <vector>

#include "DrawnContactRows.h"
#include "FontDescription.h"
#include "RowLayout.h"
#include "win32/types.h"

namespace nuv {

// Process-wide, toggled by the control's timer: 1 = the unread-message icons are shown.
int& BlinkPhase();

struct PaintFrame {
    HDC memory;
    int width;
    int height;
    int rowHeight;
    int selectedRow;
    const FontDescription* font;
    HBRUSH background;  // under rows drawn anew
    // The rows meeting [drawTop, drawBottom) are drawn; the bitmap keeps the others.
    int drawTop;
    int drawBottom;
    bool makeImages;              // rows without a cached image are given one
    DrawnContactRows* drawnRows;  // told of every row drawn
};

class RowPainter {
  public:
    RowPainter(const PaintFrame& frame, int scrollPosition,
               std::function<bool(const CItemInterface*)> isPinned);

    void Paint(const std::vector<RowSegment>& layout);
    // Every row passed, drawn or only counted.
    int RowsLaidOut() const { return row_; }
    // Where the rows end: the band below it shows only the background, which Paint leaves
    // to the caller.
    int RowsBottom() const { return y_; }
    // How many rows had no cached image and were given one.
    int ImagesMade() const { return imagesMade_; }

  private:
    bool IsAbove() const { return y_ + frame_.rowHeight < 0; }
    bool IsBelow() const { return y_ > frame_.height; }
    bool IsOutsideBand() const {
        return y_ + frame_.rowHeight <= frame_.drawTop || y_ >= frame_.drawBottom;
    }
    RECT RowRect() const { return {0, y_, frame_.width, y_ + frame_.rowHeight}; }
    void Advance();
    void FillRowBackground() const;

    template <typename Item>
    void SingleRow(Item& item);
    bool GroupRow(const CCLGroupEntry& entry);  // false: leave the group loop
    // How many rows from this one on, at most `left`, are only counted: those wholly above
    // the band, or below it and still on screen.
    int RowsOnlyCounted(int left) const;
    void ContactRows(CCLItemsBinTree& tree);
    int ContactRow(CBinTreeNode& node);  // 0 ends the tree's walk
    // True when the image was made now, from the row as it is.
    bool DrawCachedRow(CBinTreeNode& node, bool pinned);
    void ReleaseImageSource();
    void DrawIcon(UINT id, int x, int y) const;

    PaintFrame frame_;
    std::function<bool(const CItemInterface*)> isPinned_;
    int y_;
    int row_ = 0;
    int imagesMade_ = 0;
    // The cached row images are copied from this one DC, made on first use and let go at
    // the end of Paint (with no image left selected, so any may be deleted): one per paint
    // rather than one per row.
    HDC imageSource_ = nullptr;
    HGDIOBJ imageSourceBitmap_ = nullptr;
};

}  // namespace nuv
