// Painting: each message in view is drawn once into its own bitmap and copied to the
// screen from there; bitmaps of messages out of view are let go.
#include <algorithm>

#include "CGIFItem.h"
#include "CListView.h"
#include "MessagePainter.h"
#include "platform/automation_parts.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// A taller message is drawn straight onto the screen instead: its bitmap would be large.
constexpr int kTallestBitmap = 1024;

COLORREF Background() {
    return GetSysColor(COLOR_WINDOW);
}

void FillBackground(HDC dc, const RECT& area) {
    HBRUSH brush = CreateSolidBrush(Background());
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

}  // namespace

// Returns null for a message taller than kTallestBitmap, and the caller then draws that message
// straight onto the screen. A new bitmap is as wide as the client area and as tall as the message,
// and its index goes into withBitmap_ so DropBitmapsOutside can release it later.
HBITMAP CListView::BitmapOf(int index) {
    const int height = LayOut(index);
    CLVItem& item = Item(index);
    if (item.GetCachedBitmap() != nullptr || height > kTallestBitmap) {
        return item.GetCachedBitmap();
    }
    // Laying out again gives the runs to draw and the pictures' positions, which the owner
    // of the data may have emptied when it stopped a picture.
    const MessageLayout layout = LayOutAgain(index);
    const POINT origin = ContentOrigin(item);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, clientWidth_, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    FillBackground(dc, RECT{0, 0, clientWidth_, height});
    PaintMessage(window_, dc, item, layout, origin, fonts_);
    SelectObject(dc, previous);
    DeleteDC(dc);
    item.SetCachedBitmap(bitmap);
    withBitmap_.push_back(index);
    return bitmap;
}

void CListView::DropBitmapsOutside(int first, int end) {
    // Keeps the indices in [first, end) and drops every other bitmap; an index at or past the item
    // count has no item left to release, so it is only forgotten.
    std::erase_if(withBitmap_, [&](int index) {
        if (index >= first && index < end) {
            return false;
        }
        if (index < GetItemCount()) {
            items_[static_cast<std::size_t>(index)].DropCachedBitmap();
        }
        return true;
    });
}

void CListView::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    repaintPending_ = false;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = GetCurrentObject(source, OBJ_BITMAP);
    // The anchor message is drawn from minus its offset: an anchorOffset_ of 10 puts its top at y
    // = -10.
    int top = -anchorOffset_;
    int index = items_.empty() ? 0 : anchor_;
    firstShown_ = index;
    shownTop_ = top;
    for (; index < GetItemCount() && top < clientHeight_; ++index) {
        const int height = LayOut(index);
        if (HBITMAP bitmap = BitmapOf(index)) {
            SelectObject(source, bitmap);
            BitBlt(dc, 0, top, clientWidth_, height, source, 0, 0, SRCCOPY);
        } else {
            CLVItem& item = Item(index);
            FillBackground(dc, RECT{0, top, clientWidth_, top + height});
            const POINT origin = ContentOrigin(item);
            PaintMessage(window_, dc, item, LayOutAgain(index), POINT{origin.x, top + origin.y},
                         fonts_);
        }
        top += height;
    }
    // firstShown_, shownTop_ and endShown_ record the range just painted, and AnimateShownPictures
    // and NamePictures walk that same range, adding each message's cached height to find its top.
    endShown_ = index;
    // Fills the space below the last message, from the top of the client area at the highest.
    if (top < clientHeight_) {
        FillBackground(dc, RECT{0, std::max(top, 0), clientWidth_, clientHeight_});
    }
    SelectObject(source, previous);
    DeleteDC(source);
    EndPaint(window_, &paint);
    // Done after EndPaint, once the range in view is known; AnimateShownPictures then sets the
    // timer for the pictures now in view.
    DropBitmapsOutside(firstShown_, endShown_);
    ReleaseMadeOutside(firstShown_, endShown_);
    AnimateShownPictures();
}

// Adds one part per picture run that overlaps the client area, with the picture's alias and its
// rectangle on screen. Returns 1 when it added any part and 0 when it added none or the window is
// hidden.
LRESULT CListView::NamePictures(std::vector<platform::automation::AutomationPart>& parts) {
    if (window_ == nullptr || IsWindowVisible(window_) == FALSE) {
        return 0;
    }
    const RECT client{0, 0, clientWidth_, clientHeight_};
    const std::size_t before = parts.size();
    int top = shownTop_;
    for (int index = firstShown_; index < endShown_ && index < GetItemCount(); ++index) {
        CLVItem& item = Item(index);
        const POINT origin = ContentOrigin(item);
        // Each message is laid out anew here, at the current content width, to get its runs'
        // rectangles.
        for (const LayoutRun& run : LayOutMessage(item, ContentWidth(), fonts_).runs) {
            RECT shown = run.rect;
            OffsetRect(&shown, origin.x, top + origin.y);
            RECT visible{};
            if (run.picture && IntersectRect(&visible, &shown, &client) != FALSE) {
                const auto& picture = static_cast<const CGIFItem&>(
                    *item.GetElement(run.element).items.GetAt(run.first));
                parts.push_back({picture.GetAlias().Str(), shown});
            }
        }
        top += item.GetCachedSize();
    }
    return parts.size() > before ? 1 : 0;
}
