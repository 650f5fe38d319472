// Filled shapes, lines and single pixels.
#include <algorithm>
#include <cmath>

#include "gdi/device_context.h"
#include "gdi/raster.h"

namespace gdi = platform::gdi;

namespace {

// A half-open run of columns on one row; left == right means nothing.
struct Span {
    LONG left;
    LONG right;
};

// The pixels of row `y` inside `r` with elliptic corners of radii rx, ry (0: square).
Span RowSpan(const RECT& r, double rx, double ry, LONG y) {
    if (y < r.top || y >= r.bottom || r.right <= r.left) {
        return Span{0, 0};
    }
    // The row's vertical centre is at y + 0.5. dy is how far that centre reaches into the top or
    // bottom corner band, and it stays 0 in the straight middle part.
    const double centre = y + 0.5;
    double dy = 0;
    if (centre < r.top + ry) {
        dy = r.top + ry - centre;
    } else if (centre > r.bottom - ry) {
        dy = centre - (r.bottom - ry);
    }
    LONG inset = 0;
    if (dy > 0 && ry > 0) {
        // On an ellipse, the half-width at height dy is rx·sqrt(1 − (dy/ry)²), and inset is what
        // the corner cuts off each side. For example, rx = ry = 4 and dy = 3.5 give dx ≈ 1.94, so
        // the inset is 2.
        const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
        inset = static_cast<LONG>(std::lround(rx - dx));
    }
    return Span{r.left + inset, r.right - inset};
}

// Clipping to the surface and to clip happens in FillArea. A span with right <= left fills
// nothing.
void FillSpan(gdi::Surface& surface, const RECT& clip, LONG y, LONG left, LONG right,
              std::uint32_t pixel) {
    gdi::FillArea(surface, RECT{left, y, right, y + 1}, clip, pixel);
}

// Rectangle, RoundRect and Ellipse: the pen outlines the inside of `bounds`, the brush fills
// what is left. Without a pen the shape is one pixel smaller on the right and bottom.
BOOL DrawShape(HDC hdc, RECT bounds, int cornerWidth, int cornerHeight) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return FALSE;
    }
    // Reversed corners are normalised before the surface mapping, so they describe the same shape.
    RECT outer = dc->ToSurface(gdi::Normalized(bounds));
    const bool outlined = dc->pen->Draws();
    if (!outlined) {
        --outer.right;
        --outer.bottom;
    }
    // The inner rectangle is inset by the pen width on every side. Without a pen it equals outer.
    const int penWidth = outlined ? dc->pen->width : 0;
    const RECT inner{outer.left + penWidth, outer.top + penWidth, outer.right - penWidth,
                     outer.bottom - penWidth};
    // The radii are half the corner sizes, capped by the shape's size. For example, Ellipse on a
    // 10×6 shape passes 10 and 6, so rx is 5 and ry is 3 and the corners meet.
    const double rx = std::min(cornerWidth, static_cast<int>(outer.right - outer.left)) / 2.0;
    const double ry = std::min(cornerHeight, static_cast<int>(outer.bottom - outer.top)) / 2.0;
    // Shrinking the inner radii by the pen width keeps the outline about as thick round the
    // corners as along the sides.
    const double innerRx = std::max(0.0, rx - penWidth);
    const double innerRy = std::max(0.0, ry - penWidth);
    gdi::Surface& surface = *dc->surface;
    const RECT clip = dc->DrawableArea();
    const std::uint32_t penPixel = gdi::PixelOf(dc->pen->color);
    const std::uint32_t brushPixel = gdi::PixelOf(dc->brush->color);
    for (LONG y = std::max(outer.top, clip.top); y < std::min(outer.bottom, clip.bottom); ++y) {
        const Span whole = RowSpan(outer, rx, ry, y);
        const Span inside = RowSpan(inner, innerRx, innerRy, y);
        const bool hasInside = inside.right > inside.left;
        if (!dc->brush->hollow && hasInside) {
            FillSpan(surface, clip, y, inside.left, inside.right, brushPixel);
        }
        if (outlined) {
            // The pen fills between the outer and inner spans on each side. A row with no inside,
            // in the top or bottom pen band, is all pen.
            if (hasInside) {
                FillSpan(surface, clip, y, whole.left, inside.left, penPixel);
                FillSpan(surface, clip, y, inside.right, whole.right, penPixel);
            } else {
                FillSpan(surface, clip, y, whole.left, whole.right, penPixel);
            }
        }
    }
    if (!dc->brush->hollow) {
        // Text records that the brush area mostly covers are painted over, so they are dropped.
        surface.EraseTexts(gdi::Clipped(surface, inner, clip));
    }
    return TRUE;
}

// A pen stroke from `from` to `to` (surface coordinates), leaving out the last point.
void Stroke(gdi::DeviceContext& dc, POINT from, POINT to) {
    // Bresenham's integer line, stepping one pixel per iteration and stopping before `to` is
    // painted. Each point paints a width × width square starting `before` pixels up and left. For
    // example, width 3 gives before 1, covering p−1..p+1, and width 2 gives before 0, covering
    // p..p+1.
    if (!dc.pen->Draws()) {
        return;
    }
    const int width = dc.pen->width;
    const int before = (width - 1) / 2;
    const RECT clip = dc.DrawableArea();
    const std::uint32_t pixel = gdi::PixelOf(dc.pen->color);
    const LONG dx = std::abs(to.x - from.x);
    const LONG dy = -std::abs(to.y - from.y);
    const LONG stepX = from.x < to.x ? 1 : -1;
    const LONG stepY = from.y < to.y ? 1 : -1;
    LONG error = dx + dy;
    POINT p = from;
    while (p.x != to.x || p.y != to.y) {
        gdi::FillArea(*dc.surface,
                      RECT{p.x - before, p.y - before, p.x - before + width, p.y - before + width},
                      clip, pixel);
        // The doubled error chooses the steps: x steps when 2e ≥ dy, and y steps when 2e ≤ dx.
        // Both step on a diagonal move.
        const LONG doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto dc = gdi::FindDc(hdc);
    auto fill = gdi::Find<gdi::Brush>(brush);
    // An unknown DC or brush, or a null rect, returns 0. A hollow brush draws nothing but still
    // returns 1.
    if (!dc || !fill || rect == nullptr) {
        return 0;
    }
    if (!fill->hollow) {
        const RECT filled = gdi::FillArea(*dc->surface, dc->ToSurface(gdi::Normalized(*rect)),
                                          dc->DrawableArea(), gdi::PixelOf(fill->color));
        dc->surface->EraseTexts(filled);
    }
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return DrawShape(hdc, RECT{left, top, right, bottom}, 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight) {
    // Negative corner sizes become 0, which gives square corners.
    return DrawShape(hdc, RECT{left, top, right, bottom}, std::max(ellipseWidth, 0),
                     std::max(ellipseHeight, 0));
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    // The full width and height make the corner ellipses cover the whole shape. abs keeps reversed
    // corners working.
    return DrawShape(hdc, RECT{left, top, right, bottom}, std::abs(right - left),
                     std::abs(bottom - top));
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return FALSE;
    }
    // penPosition holds logical coordinates, so *previous gets the old position in the caller's
    // coordinates.
    if (previous != nullptr) {
        *previous = dc->penPosition;
    }
    dc->penPosition = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return FALSE;
    }
    // Both ends are mapped at draw time, so a viewport change between MoveToEx and LineTo applies
    // to both of them.
    Stroke(*dc, dc->ToSurface(dc->penPosition.x, dc->penPosition.y), dc->ToSurface(x, y));
    dc->penPosition = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    auto dc = gdi::FindDc(hdc);
    if (!dc || points == nullptr || count < 2) {
        return FALSE;
    }
    // Each segment leaves out its end point, so a shared vertex is painted once by the next
    // segment. The final point is not painted at all.
    for (int i = 1; i < count; ++i) {
        Stroke(*dc, dc->ToSurface(points[i - 1].x, points[i - 1].y),
               dc->ToSurface(points[i].x, points[i].y));
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    const POINT p = dc->ToSurface(x, y);
    const RECT filled = gdi::FillArea(*dc->surface, RECT{p.x, p.y, p.x + 1, p.y + 1},
                                      dc->DrawableArea(), gdi::PixelOf(color));
    // The top byte is cleared on success. CLR_INVALID means the pixel fell outside what FillArea
    // could fill.
    return gdi::IsEmptyArea(filled) ? CLR_INVALID : color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    const POINT p = dc->ToSurface(x, y);
    const RECT area = dc->DrawableArea();
    // A point outside DrawableArea returns CLR_INVALID without the surface being read.
    if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom) {
        return CLR_INVALID;
    }
    return gdi::ColorOf(dc->surface->Row(p.y)[p.x]);
}
