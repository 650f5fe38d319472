// Rectangular clip regions of a DC. Regions hold device coordinates (relative to the DC's
// origin); IntersectClipRect takes logical ones.
#include "gdi/device_context.h"

namespace gdi = platform::gdi;

namespace {

// Clips here are single rectangles, so only these two kinds are ever returned.
int RegionKind(const RECT& r) {
    return gdi::IsEmptyArea(r) ? NULLREGION : SIMPLEREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Swapped corners give the same region, which is kept in the coordinates given.
    return gdi::Make<HRGN, gdi::Region>(gdi::Normalized(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect == nullptr ? nullptr
                           : CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int SelectClipRgn(HDC hdc, HRGN region) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return RGN_ERROR;
    }
    if (region == nullptr) {
        // Passing no region puts back the DC's device clip.
        dc->clip = dc->deviceClip;
        return SIMPLEREGION;
    }
    auto selected = gdi::Find<gdi::Region>(region);
    if (!selected) {
        return RGN_ERROR;
    }
    // The region is moved by the origin onto the surface and cut to the device clip; with origin
    // (10, 20), region {0, 0, 50, 50} becomes {10, 20, 60, 70} before the cut.
    dc->clip =
        gdi::Intersection(dc->deviceClip, gdi::Moved(selected->rect, dc->origin.x, dc->origin.y));
    return RegionKind(dc->clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return RGN_ERROR;
    }
    dc->clip =
        gdi::Intersection(dc->clip, dc->ToSurface(gdi::Normalized(RECT{left, top, right, bottom})));
    return RegionKind(dc->clip);
}

int GetClipBox(HDC hdc, LPRECT rect) {
    auto dc = gdi::FindDc(hdc);
    if (!dc || rect == nullptr) {
        return RGN_ERROR;
    }
    const RECT area = dc->DrawableArea();
    *rect = gdi::IsEmptyArea(area) ? RECT{0, 0, 0, 0} : dc->ToLogical(area);
    return RegionKind(area);
}
