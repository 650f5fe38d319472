// Icons and bitmaps from the program's resources, and drawing icons with their alpha.
#include <cstdlib>
#include <limits>

#include "gdi/device_context.h"
#include "gdi/image_bitmap.h"
#include "gdi/raster.h"

namespace gdi = platform::gdi;

namespace {

// Integer arithmetic: dpi 96 gives 32, dpi 120 gives 40, dpi 144 gives 48.
int SystemIconSize() {
    return 32 * gdi::Display().dpi / 96;
}

// The image of the group whose size is nearest the wanted one, scaled when not exact.
platform::Image ChooseIconImage(const std::vector<platform::Image>& group, int width, int height) {
    const platform::Image* best = nullptr;
    long bestDistance = std::numeric_limits<long>::max();
    for (const platform::Image& image : group) {
        const long distance = std::labs(image.width - width) + std::labs(image.height - height);
        if (distance < bestDistance) {
            best = &image;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        return {};
    }
    // An exact match is returned as is, without resampling.
    if (bestDistance == 0) {
        return *best;
    }
    // If scaling fails, it returns an empty image, and CreateIconFromImage then gives nullptr.
    return gdi::ScaleImage(*best, width, height);
}

HANDLE LoadIconResource(const platform::ResourceModule& module, UINT id, int width, int height,
                        UINT flags) {
    auto group = module.iconGroups.find(id);
    if (group == module.iconGroups.end() || group->second.empty()) {
        return nullptr;
    }
    // A zero dimension is filled from the system icon size under LR_DEFAULTSIZE, otherwise from
    // the group's first image, not from the nearest one.
    if (width == 0 || height == 0) {
        const platform::Image& first = group->second.front();
        const bool systemSize = (flags & LR_DEFAULTSIZE) != 0;
        width = width != 0 ? width : (systemSize ? SystemIconSize() : first.width);
        height = height != 0 ? height : (systemSize ? SystemIconSize() : first.height);
    }
    return gdi::CreateIconFromImage(ChooseIconImage(group->second, width, height));
}

HANDLE LoadBitmapResource(const platform::ResourceModule& module, UINT id, int width, int height) {
    auto found = module.bitmaps.find(id);
    if (found == module.bitmaps.end()) {
        return nullptr;
    }
    const platform::Image& image = found->second;
    // A zero width or height keeps the bitmap's own dimension; only a different, non-zero size is
    // scaled.
    const bool resized =
        (width != 0 && width != image.width) || (height != 0 && height != image.height);
    if (!resized) {
        // Bitmaps have no alpha, so the image is blended over black.
        return gdi::CreateBitmapFromImage(image, RGB(0, 0, 0));
    }
    return gdi::CreateBitmapFromImage(gdi::ScaleImage(image, width != 0 ? width : image.width,
                                                      height != 0 ? height : image.height),
                                      RGB(0, 0, 0));
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags) {
    const platform::ResourceModule* module = platform::FindResourceModule(instance);
    // Only numbered resources of a registered module exist here.
    if (module == nullptr || name == nullptr || !IS_INTRESOURCE(name) || width < 0 || height < 0) {
        return nullptr;
    }
    switch (type) {
        case IMAGE_ICON:
            return LoadIconResource(*module, RESOURCE_ID(name), width, height, flags);
        case IMAGE_BITMAP:
            return LoadBitmapResource(*module, RESOURCE_ID(name), width, height);
        default:
            return nullptr;
    }
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    // Zero sizes with LR_DEFAULTSIZE always load at the system icon size.
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

HICON CreateIconIndirect(ICONINFO* info) {
    if (info == nullptr) {
        return nullptr;
    }
    // Both handles must be bitmaps. The colour bitmap decides the icon's size.
    auto color = gdi::Find<gdi::Bitmap>(info->hbmColor);
    auto mask = gdi::Find<gdi::Bitmap>(info->hbmMask);
    if (!color || !mask) {
        return nullptr;  // monochrome icons (mask only) are not supported
    }
    const gdi::Surface& pixels = *color->surface;
    const gdi::Surface& transparency = *mask->surface;
    platform::Image image;
    image.width = pixels.Width();
    image.height = pixels.Height();
    image.argb.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A mask pixel with any non-zero RGB makes the pixel transparent, with alpha 0; colour
            // pixels outside the mask's area stay opaque.
            const bool masked = y < transparency.Height() && x < transparency.Width() &&
                                (transparency.Row(y)[x] & 0xFFFFFF) != 0;
            image.argb.push_back((masked ? 0u : 0xFF000000u) | pixels.Row(y)[x]);
        }
    }
    return gdi::CreateIconFromImage(image);
}

BOOL DestroyIcon(HICON icon) {
    // Take removes the icon from the handle table; the result says whether there was one to
    // remove.
    return gdi::Take<gdi::Icon>(icon) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT,
                HBRUSH flickerFreeBrush, UINT flags) {
    auto dc = gdi::FindDc(hdc);
    auto drawn = gdi::Find<gdi::Icon>(icon);
    // At least one of the image and mask bits must be set; without either there is nothing to
    // draw.
    if (!dc || !drawn || (flags & DI_NORMAL) == 0) {
        return FALSE;
    }
    const platform::Image& own = drawn->image;
    const bool systemSize = (flags & DI_DEFAULTSIZE) != 0;
    // A zero size falls back to the system icon size under DI_DEFAULTSIZE, otherwise to the icon's
    // own size.
    width = width != 0 ? width : (systemSize ? SystemIconSize() : own.width);
    height = height != 0 ? height : (systemSize ? SystemIconSize() : own.height);
    const platform::Image image =
        width == own.width && height == own.height ? own : gdi::ScaleImage(own, width, height);
    // ScaleImage returns an empty image for a size it refuses.
    if (image.argb.empty()) {
        return FALSE;  // a negative or absurd size
    }
    const RECT logical{x, y, x + width, y + height};
    // The brush fills the whole logical rectangle before the icon is blended over it.
    if (flickerFreeBrush != nullptr) {
        FillRect(hdc, &logical, flickerFreeBrush);
    }
    // The source index is taken from the unclipped rectangle, so when the left or top is clipped,
    // the matching source rows and columns are skipped.
    const RECT to = dc->ToSurface(logical);
    const RECT area = gdi::Clipped(*dc->surface, to, dc->DrawableArea());
    for (LONG row = area.top; row < area.bottom; ++row) {
        std::uint32_t* pixels = dc->surface->Row(row);
        const auto* source = image.argb.data() + static_cast<std::size_t>(row - to.top) * width;
        for (LONG column = area.left; column < area.right; ++column) {
            const std::uint32_t argb = source[column - to.left];
            const unsigned alpha = argb >> 24;
            // DI_NORMAL blends by alpha, DI_IMAGE alone copies the colour, and DI_MASK alone
            // blacks out pixels whose alpha is at least 128.
            switch (flags & DI_NORMAL) {
                case DI_NORMAL:
                    pixels[column] = gdi::Blend(pixels[column], argb & 0xFFFFFF, alpha);
                    break;
                case DI_IMAGE:
                    pixels[column] = argb & 0xFFFFFF;
                    break;
                default:  // DI_MASK: the opaque part shows black
                    pixels[column] = alpha >= 128 ? 0 : pixels[column];
                    break;
            }
        }
    }
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    // Draws at the system icon size with alpha blending.
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
