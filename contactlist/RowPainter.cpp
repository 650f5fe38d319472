/*
 * Paints a layout into the paint's memory DC; y_ starts at minus the scroll position and moves one
 * row height per row passed. Contact trees are walked from a node found by position, and stretches
 * outside the band are counted in one step. Unselected contact rows are copied from bitmaps cached
 * in their nodes through one shared DC. Every row drawn is reported to drawnRows, with the item
 * only when its look is sure.
 */
#include "RowPainter.h"

#include <algorithm>

#include "CCLGroup.h"
#include "CCLStatusItem.h"
#include "DrawRequest.h"
#include "ResourceIds.h"
#include "WidgetMetrics.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

namespace nuv {

namespace {

// The list's own pictures, 16 pixels square at 96 dpi and as much larger as the screen is
// denser, each pixel of their art a sharp square.
constexpr int kIconSize = 16;
constexpr int kUnreadIconLeft = 4;
constexpr int kUnreadIconTop = 1;

int IconSizeOnScreen() {
    return ScaleForScreen(kIconSize);
}

}  // namespace

int& BlinkPhase() {
    // Starts at 1, so unread icons show from the first paint.
    static int phase = 1;
    return phase;
}

RowPainter::RowPainter(const PaintFrame& frame, int scrollPosition,
                       std::function<bool(const CItemInterface*)> isPinned)
    : frame_(frame), isPinned_(std::move(isPinned)), y_(-scrollPosition) {}

void RowPainter::Advance() {
    ++row_;
    y_ += frame_.rowHeight;
}

void RowPainter::FillRowBackground() const {
    const RECT row = RowRect();
    FillRect(frame_.memory, &row, frame_.background);
}

void RowPainter::Paint(const std::vector<RowSegment>& layout) {
    bool groupLoopLeft = false;
    for (const RowSegment& segment : layout) {
        // A group header found below the window returns false without advancing. After it, every
        // segment marked inGroupLoop is skipped, while other segments still run.
        if (segment.inGroupLoop && groupLoopLeft) {
            continue;
        }
        switch (segment.kind) {
            case RowSegment::Kind::SectionHeader:
                segment.header->SetCount(segment.headerCount);
                SingleRow(*segment.header);
                break;
            case RowSegment::Kind::GroupHeader:
                groupLoopLeft = !GroupRow(*segment.entry);
                break;
            case RowSegment::Kind::Contacts:
                ContactRows(*segment.tree);
                break;
        }
    }
    ReleaseImageSource();
}

template <typename Item>
void RowPainter::SingleRow(Item& item) {
    // Rows off screen or outside the band are still advanced past; a drawn header is reported with
    // a null item.
    if (!IsAbove() && !IsBelow() && !IsOutsideBand()) {
        FillRowBackground();
        DrawItemRow(item, frame_.memory, RowRect(), row_ == frame_.selectedRow, true, *frame_.font);
        frame_.drawnRows->Drew(row_, nullptr, false);
    }
    Advance();
}

bool RowPainter::GroupRow(const CCLGroupEntry& entry) {
    if (IsAbove()) {
        Advance();
        return true;
    }
    if (IsBelow()) {
        return false;
    }
    if (IsOutsideBand()) {
        Advance();
        return true;
    }
    // SingleRow advances y_, so the row's top is kept for the icon. The icon is centred vertically
    // at x 0: rows 24 high and a 16-pixel icon put it at top + 4.
    const int top = y_;
    SingleRow(*entry.group);
    DrawIcon(entry.expanded == 1 ? kGroupExpandedIcon : kGroupCollapsedIcon, 0,
             top + (frame_.rowHeight - IconSizeOnScreen()) / 2);
    return true;
}

// Both branches round down. With rows 20 high, y_ -100 and drawTop 0 it gives 5 rows, the last
// ending at 0. Below the band, with height 320 and y_ 300, it gives 2 rows, at 300 and 320; a row
// at 340 is then below the window and ends the walk.
int RowPainter::RowsOnlyCounted(int left) const {
    const int height = frame_.rowHeight;
    if (y_ + height <= frame_.drawTop) {
        return std::min(left, (frame_.drawTop - y_) / height);
    }
    if (y_ >= frame_.drawBottom && y_ <= frame_.height) {
        return std::min(left, (frame_.height - y_) / height + 1);
    }
    return 0;
}

void RowPainter::ContactRows(CCLItemsBinTree& tree) {
    // The rows around the band are counted without walking to them, so that a row changed
    // far down a long list costs what one at its top does.
    const int count = tree.Count();
    int index = 0;
    CBinTreeNode* node = nullptr;  // the node at `index`, once found
    while (index < count) {
        if (const int counted = RowsOnlyCounted(count - index); counted > 0) {
            row_ += counted;
            y_ += counted * frame_.rowHeight;
            index += counted;
            node = nullptr;
            continue;
        }
        node = node != nullptr ? node : tree.NodeAt(index);
        // After a counted stretch node is null, so the next drawn row costs one NodeAt and later
        // rows follow by NextNode. A missing node or a row below the window ends the tree, and the
        // rows after it are neither counted nor drawn.
        if (node == nullptr || ContactRow(*node) == 0) {
            return;
        }
        ++index;
        node = tree.NextNode(node);
    }
}

int RowPainter::ContactRow(CBinTreeNode& node) {
    if (IsAbove()) {
        Advance();
        return 1;
    }
    if (IsBelow()) {
        return 0;
    }
    if (IsOutsideBand()) {
        Advance();
        return 1;
    }
    const bool pinned = isPinned_(node.item);
    const bool selected = row_ == frame_.selectedRow;
    // An image made earlier may not show the item as it is now; a pinned row's own icon
    // stands in for the item's.
    bool lookKnown = !pinned;
    if (selected) {
        // The selected row is drawn anew each time and never cached.
        FillRowBackground();
        DrawItemRow(*node.item, frame_.memory, RowRect(), true, !pinned, *frame_.font);
    } else if (node.image == nullptr && !frame_.makeImages) {
        DrawItemRow(*node.item, frame_.memory, RowRect(), false, !pinned, *frame_.font);
    } else {
        // Through the cache the look is known only when the image was made just now and the row is
        // not pinned; an older image reports a null item.
        lookKnown = DrawCachedRow(node, pinned) && lookKnown;
    }
    frame_.drawnRows->Drew(row_, lookKnown ? node.item : nullptr, selected);
    // Drawn over the finished row, at a scaled offset of (4, 1) from its top-left, only in blink
    // phase 1.
    if (pinned && BlinkPhase() == 1) {
        DrawIcon(kUnreadMessageIcon, ScaleForScreen(kUnreadIconLeft),
                 y_ + ScaleForScreen(kUnreadIconTop));
    }
    Advance();
    return 1;
}

bool RowPainter::DrawCachedRow(CBinTreeNode& node, bool pinned) {
    const bool makeImage = node.image == nullptr;
    if (makeImage) {
        HDC cache = CreateCompatibleDC(frame_.memory);
        HBITMAP image = CreateCompatibleBitmap(frame_.memory, frame_.width, frame_.rowHeight);
        HGDIOBJ previous = SelectObject(cache, image);
        DrawItemRow(*node.item, cache, {0, 0, frame_.width, frame_.rowHeight}, false, !pinned,
                    *frame_.font);
        SelectObject(cache, previous);
        DeleteDC(cache);
        node.image = image;
        ++imagesMade_;
    }
    // The first cached row makes the shared DC and keeps its original bitmap for
    // ReleaseImageSource; later rows only change which image is selected.
    if (imageSource_ == nullptr) {
        imageSource_ = CreateCompatibleDC(frame_.memory);
        imageSourceBitmap_ = SelectObject(imageSource_, node.image);
    } else {
        SelectObject(imageSource_, node.image);
    }
    BitBlt(frame_.memory, 0, y_, frame_.width, frame_.rowHeight, imageSource_, 0, 0, SRCCOPY);
    return makeImage;
}

void RowPainter::ReleaseImageSource() {
    if (imageSource_ != nullptr) {
        SelectObject(imageSource_, imageSourceBitmap_);
        DeleteDC(imageSource_);
        imageSource_ = nullptr;
    }
}

void RowPainter::DrawIcon(UINT id, int x, int y) const {
    const int size = IconSizeOnScreen();
    auto* icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
    if (icon == nullptr) {
        return;
    }
    DrawIconEx(frame_.memory, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

}  // namespace nuv
