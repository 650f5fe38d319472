// Block transfers: PatBlt, BitBlt, StretchBlt and the colour-keyed TransparentImage.
#include <optional>

#include "gdi/device_context.h"
#include "gdi/raster.h"
#include "gdi/text_carry.h"

namespace gdi = platform::gdi;

namespace {

// These are the five operations that read the source; SourceBlit hands every other one to
// PatternBlit and ignores the source DC.
bool UsesSource(DWORD rop) {
    return rop == SRCCOPY || rop == NOTSRCCOPY || rop == SRCAND || rop == SRCPAINT ||
           rop == SRCINVERT;
}

// Whether the result no longer shows what was under it (so texts there are gone).
bool Covers(DWORD rop) {
    return rop == SRCCOPY || rop == NOTSRCCOPY || rop == PATCOPY || rop == BLACKNESS ||
           rop == WHITENESS;
}

// The result of `rop` for one pixel; nullopt for an operation we do not support.
std::optional<std::uint32_t> Apply(DWORD rop, std::uint32_t destination, std::uint32_t source,
                                   std::uint32_t pattern) {
    // NOT flips all 32 bits, and the mask keeps only the 24 colour bits, so the byte above them
    // stays zero.
    constexpr std::uint32_t kMask = 0xFFFFFF;
    switch (rop) {
        case SRCCOPY:
            return source;
        case NOTSRCCOPY:
            return ~source & kMask;
        case SRCAND:
            return source & destination;
        case SRCPAINT:
            return source | destination;
        case SRCINVERT:
            return source ^ destination;
        case PATCOPY:
            return pattern;
        case PATINVERT:
            return pattern ^ destination;
        case DSTINVERT:
            return ~destination & kMask;
        case BLACKNESS:
            return 0u;
        case WHITENESS:
            return kMask;
        default:
            return std::nullopt;
    }
}

BOOL PatternBlit(gdi::DeviceContext& dc, const RECT& logical, DWORD rop) {
    const bool needsBrush = rop == PATCOPY || rop == PATINVERT;
    // A probe with zeros: nullopt marks an unsupported operation, which is refused before any
    // pixel is touched.
    if (!Apply(rop, 0, 0, 0)) {
        return FALSE;
    }
    // A pattern operation with a hollow brush draws nothing but still succeeds.
    if (needsBrush && dc.brush->hollow) {
        return TRUE;
    }
    const std::uint32_t pattern = gdi::PixelOf(dc.brush->color);
    // The rectangle is normalized first, so a negative width or height from PatBlt still covers
    // the same pixels; it is then cut to the surface and the drawable area.
    const RECT area =
        gdi::Clipped(*dc.surface, dc.ToSurface(gdi::Normalized(logical)), dc.DrawableArea());
    for (LONG y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = dc.surface->Row(y);
        for (LONG x = area.left; x < area.right; ++x) {
            // The probe above has already accepted rop, so Apply yields a value here.
            row[x] = *Apply(rop, row[x], 0, pattern);
        }
    }
    // PATINVERT and DSTINVERT keep the texts, which stay under the inverted pixels.
    if (Covers(rop)) {
        dc.surface->EraseTexts(area);
    }
    return TRUE;
}

// Source pixels of a blit: a DC or, for TransparentImage, a bitmap.
struct BlitSource {
    std::shared_ptr<gdi::Surface> surface;
    RECT from;  // surface coordinates
};

std::optional<BlitSource> SourceOf(HANDLE handle, const RECT& logical) {
    // A DC is tried first, and its logical rectangle is mapped to its surface; a bitmap's
    // rectangle is already in surface coordinates.
    if (auto dc = gdi::FindDc(static_cast<HDC>(handle))) {
        return BlitSource{dc->surface, dc->ToSurface(logical)};
    }
    if (auto bitmap = gdi::Find<gdi::Bitmap>(handle)) {
        return BlitSource{bitmap->surface, logical};
    }
    return std::nullopt;
}

// Copies `source` scaled into `to` through `op`, carrying the source's texts along.
template <class Op>
void ScaledBlit(gdi::DeviceContext& dest, const RECT& to, const BlitSource& source,
                bool replacesTexts, Op op) {
    const RECT area = gdi::Clipped(*dest.surface, to, dest.DrawableArea());
    // A copy within one surface reads from a snapshot so it never reads what it wrote.
    std::shared_ptr<const gdi::Surface> pixels = source.surface;
    if (source.surface == dest.surface) {
        pixels = std::make_shared<gdi::Surface>(*source.surface);
    }
    gdi::MapPixels(*dest.surface, to, area, *pixels, source.from, op);
    // The texts come from the same snapshot as the pixels and are cut to the same clipped area.
    gdi::CarryTexts(*dest.surface, *pixels, source.from, to, area, replacesTexts);
}

BOOL SourceBlit(HDC destHandle, const RECT& to, HDC sourceHandle, const RECT& fromLogical,
                DWORD rop) {
    auto dest = gdi::FindDc(destHandle);
    if (!dest) {
        return FALSE;
    }
    if (!UsesSource(rop)) {
        return PatternBlit(*dest, to, rop);
    }
    auto sourceDc = gdi::FindDc(sourceHandle);
    if (!sourceDc || !Apply(rop, 0, 0, 0)) {
        return FALSE;
    }
    const BlitSource source{sourceDc->surface, sourceDc->ToSurface(fromLogical)};
    const RECT target = dest->ToSurface(to);
    // This compares logical sizes. BitBlt always passes because it builds both rectangles from one
    // width and height, while StretchBlt passes only when it copies 1:1.
    const bool sameSize = to.right - to.left == fromLogical.right - fromLogical.left &&
                          to.bottom - to.top == fromLogical.bottom - fromLogical.top;
    if (rop == SRCCOPY && sameSize) {
        dest->surface->CopyFrom(*source.surface, source.from, POINT{target.left, target.top},
                                dest->DrawableArea());
        return TRUE;
    }
    // Every other source operation goes pixel by pixel. Covers decides whether carried texts
    // replace those already there, so for SRCAND, SRCPAINT and SRCINVERT they do not.
    ScaledBlit(*dest, target, source, Covers(rop),
               [rop](std::uint32_t& pixel, std::uint32_t sourcePixel) {
                   pixel = *Apply(rop, pixel, sourcePixel, 0);
               });
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    auto dc = gdi::FindDc(hdc);
    // x, y, width and height become a rectangle, and PatternBlit's Normalized puts negative sizes
    // right.
    return dc ? PatternBlit(*dc, RECT{x, y, x + width, y + height}, rop) : FALSE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    return SourceBlit(dest, RECT{x, y, x + width, y + height}, source,
                      RECT{sourceX, sourceY, sourceX + width, sourceY + height}, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return FALSE;  // mirroring is not supported
    }
    return SourceBlit(dest, RECT{x, y, x + width, y + height}, source,
                      RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, rop);
}

BOOL TransparentImage(HDC dest, LONG x, LONG y, LONG width, LONG height, HANDLE source,
                      LONG sourceX, LONG sourceY, LONG sourceWidth, LONG sourceHeight,
                      COLORREF transparent) {
    auto dc = gdi::FindDc(dest);
    auto from =
        SourceOf(source, RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight});
    // If either handle fails to resolve, or any size is not positive, the call returns FALSE
    // before drawing.
    if (!dc || !from || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return FALSE;
    }
    // The key is converted to pixel form once; source pixels equal to it leave the destination as
    // it was, and all others are copied.
    const std::uint32_t key = gdi::PixelOf(transparent);
    // false: texts under the image are not replaced, since its keyed parts still show what was
    // there.
    ScaledBlit(*dc, dc->ToSurface(RECT{x, y, x + width, y + height}), *from, false,
               [key](std::uint32_t& pixel, std::uint32_t sourcePixel) {
                   if (sourcePixel != key) {
                       pixel = sourcePixel;
                   }
               });
    return TRUE;
}
