// A surface with a DC on it, for tests that look at pixels and text records.
#pragma once

#include <memory>

#include "platform/surface.h"
#include "win32/gdi.h"

namespace platform::gdi::testing {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Canvas {
  public:
    Canvas(int width, int height, POINT origin = {0, 0}, RECT clip = {0, 0, 10000, 10000})
        : surface(std::make_shared<Surface>(width, height)),
          dc(CreateSurfaceDC(surface, origin, clip)) {
        Clear(kWhite);
    }
    ~Canvas() { DeleteDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Surface pixel as a COLORREF.
    COLORREF At(int x, int y) const {
        const std::uint32_t p = surface->Row(y)[x];
        return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
    }
    void Clear(COLORREF color) {
        for (int y = 0; y < surface->Height(); ++y) {
            for (int x = 0; x < surface->Width(); ++x) {
                surface->Row(y)[x] = (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
                                     (static_cast<std::uint32_t>(GetGValue(color)) << 8) |
                                     GetBValue(color);
            }
        }
    }
    // Number of pixels in `area` (surface coordinates) that are not `background`.
    int CountNot(COLORREF background, RECT area) const {
        int count = 0;
        for (LONG y = area.top; y < area.bottom; ++y) {
            for (LONG x = area.left; x < area.right; ++x) {
                count += At(x, y) != background ? 1 : 0;
            }
        }
        return count;
    }
    // The smallest rectangle holding every pixel that is not `background`.
    RECT InkBounds(COLORREF background) const {
        RECT ink{surface->Width(), surface->Height(), 0, 0};
        for (int y = 0; y < surface->Height(); ++y) {
            for (int x = 0; x < surface->Width(); ++x) {
                if (At(x, y) != background) {
                    ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                               std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
                }
            }
        }
        return ink;
    }

    std::shared_ptr<Surface> surface;
    HDC dc;
};

// Selects an object for the life of the scope and deletes it afterwards.
class Selected {
  public:
    Selected(HDC hdc, HGDIOBJ object)
        : hdc_(hdc), object_(object), old_(SelectObject(hdc, object)) {}
    ~Selected() {
        SelectObject(hdc_, old_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC hdc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace platform::gdi::testing
