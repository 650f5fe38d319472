/*
 * Works out popup menu geometry without touching any window. It scales metrics for the DPI, stacks
 * the items into rectangles in client coordinates, and places popups and submenus on the screen.
 * Text width comes from a function that the caller passes in, so the caller's drawing font decides
 * the layout.
 */
#include "popup_layout.h"

#include <algorithm>

namespace platform::menu {

namespace {

int Scaled(int pixels, int dpi) {
    // Integer scaling from 96 dpi truncates. For example, 16 pixels at 144 dpi becomes 24, and 1
    // pixel at 72 dpi becomes 0.
    return pixels * dpi / 96;
}

LONG Clamp(LONG value, LONG low, LONG high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

PopupMetrics MetricsFor(int dpi, int fontHeight) {
    PopupMetrics metrics;
    // The border stays at least one pixel wide even below 96 dpi.
    metrics.border = std::max(1, Scaled(1, dpi));
    // For example, at 96 dpi with a 16-pixel font, the item height is max(20, 16+6) = 22.
    metrics.itemHeight = std::max(Scaled(20, dpi), fontHeight + Scaled(6, dpi));
    metrics.separatorHeight = Scaled(7, dpi);
    metrics.checkColumn = Scaled(16, dpi);
    metrics.arrowColumn = Scaled(16, dpi);
    metrics.minWidth = Scaled(60, dpi);
    return metrics;
}

PopupLayout LayoutPopup(const Menu& menu, const PopupMetrics& metrics,
                        const std::function<int(const std::u16string&)>& textWidth) {
    PopupLayout layout;
    int widest = 0;
    for (const MenuItem& item : menu.items) {
        if (!item.IsSeparator()) {
            widest = std::max(widest, textWidth(item.text));
        }
    }
    // For example, a widest text of 50 with two 16-pixel columns gives 82. That is above the
    // minimum of 60, so adding both borders makes the width 84.
    const int width =
        std::max(metrics.minWidth, metrics.checkColumn + widest + metrics.arrowColumn) +
        2 * metrics.border;
    int y = metrics.border;
    for (const MenuItem& item : menu.items) {
        const int height = item.IsSeparator() ? metrics.separatorHeight : metrics.itemHeight;
        // Each item spans the inside of the borders horizontally and stacks downward with no gaps,
        // with separators shorter than items.
        layout.items.push_back({metrics.border, y, width - metrics.border, y + height});
        y += height;
    }
    // The final y already includes the top border, so only the bottom border is added.
    layout.size = {width, y + metrics.border};
    return layout;
}

POINT PlacePopup(SIZE size, POINT anchor, UINT flags, const RECT& screen) {
    POINT at = anchor;
    if (flags & TPM_RIGHTALIGN) {
        at.x -= size.cx;
    } else if (flags & TPM_CENTERALIGN) {
        at.x -= size.cx / 2;
    }
    if (flags & TPM_BOTTOMALIGN) {
        at.y -= size.cy;
    } else if (flags & TPM_VCENTERALIGN) {
        at.y -= size.cy / 2;
    }
    // If the popup is larger than the screen, high falls below low and Clamp returns low, which
    // keeps the top-left corner on the screen.
    at.x = Clamp(at.x, screen.left, screen.right - size.cx);
    at.y = Clamp(at.y, screen.top, screen.bottom - size.cy);
    return at;
}

POINT PlaceSubmenu(SIZE size, const RECT& parentItem, const RECT& parentPopup, const RECT& screen) {
    // If the submenu fits on at least one side, it goes beside the parent popup, with the right
    // side preferred.
    if (parentPopup.right + size.cx <= screen.right || parentPopup.left - size.cx >= screen.left) {
        POINT at{parentPopup.right, parentItem.top};
        if (at.x + size.cx > screen.right) {
            at.x = parentPopup.left - size.cx;
        }
        at.y = Clamp(at.y, screen.top, screen.bottom - size.cy);
        return at;
    }
    // No room on either side: over the parent popup, on the side with more room, shifted
    // below the parent item (or above it) so that the item stays in sight.
    const bool rightHasMore = screen.right - parentPopup.right >= parentPopup.left - screen.left;
    // With no room on either side, the submenu is pinned to the screen edge on the roomier side
    // and starts just below the parent item.
    POINT at{rightHasMore ? screen.right - size.cx : screen.left, parentItem.bottom};
    if (at.y + size.cy > screen.bottom) {
        const LONG above = parentItem.top - size.cy;
        // If the submenu does not fit below, it goes above the item when that fits. Otherwise it
        // is pinned to the bottom or top of the screen, whichever side of the item has more space.
        at.y = above >= screen.top ? above
               : screen.bottom - parentItem.bottom >= parentItem.top - screen.top
                   ? screen.bottom - size.cy
                   : screen.top;
    }
    at.x = Clamp(at.x, screen.left, screen.right - size.cx);
    at.y = Clamp(at.y, screen.top, screen.bottom - size.cy);
    return at;
}

}  // namespace platform::menu
