// Update regions (kept as one bounding rectangle per window), BeginPaint/EndPaint, device
// contexts on a window's surface, and the paint pass.
//
// Child windows share their top-level window's surface and a DC is clipped to one
// rectangle. A paint's DC leaves out the windows painted after it (its children, its higher
// siblings) where what remains is still one rectangle, so their pixels stay as they are;
// whatever it can still reach of a later window makes that window paint again. A border and
// scroll bar asked to be drawn again are left as they are while their look is the same and
// no other drawing can have reached them; whether that holds for a client area its own
// paint drew whole, a control can ask.

#include "user/painting.h"

#include <algorithm>
#include <span>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/rect_difference.h"
#include "gdi/rect_math.h"
#include "user/messages.h"
#include "user/scroll_bar.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::user {

namespace {

bool Overlaps(const RECT& a, const RECT& b) {
    return !gdi::IsEmptyArea(gdi::Intersection(a, b));
}

bool IsWithin(const Window* window, const Window* ancestor) {
    for (; window; window = window->parent) {
        if (window == ancestor) {
            return true;
        }
    }
    return false;
}

// A visible window and what it shows of itself (surface).
struct ShownWindow {
    Window* window;
    RECT shown;
};

// The visible windows after `painter` in paint order that `accept` takes by what they show
// (surface).
template <class Accept>
std::vector<ShownWindow> LaterWindowsLocked(Window& painter, Accept accept) {
    std::vector<ShownWindow> found;
    bool later = false;
    auto collect = [&](Window* window) {
        if (!later) {
            later = window == &painter;
        } else if (IsVisibleLocked(window)) {
            const RECT shown = VisibleWindowOnSurfaceLocked(window);
            if (accept(shown)) {
                found.push_back(ShownWindow{window, shown});
            }
        }
        return true;
    };
    VisitPaintOrderLocked(TopLevelOf(&painter), collect);
    return found;
}

// Marks `shown` for drawing again wherever any of `areas` (surface) reaches it; true when
// that marked its border or scroll bar.
bool InvalidateUnderLocked(const ShownWindow& shown, std::span<const RECT> areas) {
    if (std::none_of(areas.begin(), areas.end(),
                     [&shown](const RECT& area) { return Overlaps(shown.shown, area); })) {
        return false;
    }
    Window& window = *shown.window;
    const bool framed = BorderWidthLocked(&window) || ScrollBarWidthLocked(&window);
    const RECT visibleClient = VisibleClientOnSurfaceLocked(&window);
    const POINT origin = ClientOriginOnSurfaceLocked(&window);
    if (framed) {
        MarkFrameDirtyLocked(window);
    }
    for (const RECT& area : areas) {
        const RECT client = gdi::Intersection(visibleClient, area);
        if (!gdi::IsEmptyArea(client)) {
            const RECT local = gdi::Moved(client, -origin.x, -origin.y);
            InvalidateLocked(window, &local, true);
        }
    }
    return framed;
}

// Marks the windows after `painter` in paint order that overlap any of `areas` (surface).
void InvalidateLaterWindowsLocked(Window& painter, std::span<const RECT> areas) {
    if (std::all_of(areas.begin(), areas.end(), gdi::IsEmptyArea)) {
        return;
    }
    for (const ShownWindow& later : LaterWindowsLocked(painter, [](const RECT&) { return true; })) {
        InvalidateUnderLocked(later, areas);
    }
}

// What a paint of `painter` on `area` (surface) may reach: `area` less what the windows after
// it in paint order cover, as one rectangle (the smallest holding all that is left). Those
// windows are marked for drawing again where it reaches them.
RECT ReachOfPaintLocked(Window& painter, const RECT& area) {
    const std::vector<ShownWindow> over =
        LaterWindowsLocked(painter, [&area](const RECT& shown) { return Overlaps(shown, area); });
    std::vector<RECT> covered;
    covered.reserve(over.size());
    for (const ShownWindow& later : over) {
        covered.push_back(gdi::Intersection(later.shown, area));
    }
    RECT reach{};
    for (const RECT& piece : gdi::Difference(area, covered)) {
        reach = gdi::Union(reach, piece);
    }
    if (!gdi::IsEmptyArea(reach)) {
        for (const ShownWindow& later : over) {
            InvalidateUnderLocked(later, std::span(&reach, 1));
        }
    }
    return reach;
}

// Whether drawing on `area` (surface) may change a pixel of the frame drawn as `look`.
bool ReachesFrame(const FrameLook& look, const RECT& area) {
    const RECT reached = gdi::Intersection(look.visible, area);
    return !gdi::IsEmptyArea(reached) && !gdi::Contains(look.client, reached);
}

// The frames and painted client areas `area` (surface) reaches are no longer known to be on
// the surface as drawn; `drawer`'s own are, as far as it draws them.
void ForgetKeptPixelsUnderLocked(Window& topLevel, const RECT& area, const Window* drawer) {
    if (gdi::IsEmptyArea(area)) {
        return;
    }
    auto forget = [&](Window* window) {
        if (window == drawer) {
            return true;
        }
        if (window->drawnFrame && ReachesFrame(*window->drawnFrame, area)) {
            window->drawnFrame.reset();
        }
        if (window->paintedClient && Overlaps(window->paintedClient->area, area)) {
            window->paintedClient.reset();
        }
        return true;
    };
    VisitPaintOrderLocked(&topLevel, forget);
}

// What a DC draws besides its window's own frame or paint may reach any kept pixels under
// its clip.
enum class Drawing { Other, OwnFrame, OwnPaint };

// A DC on `window`'s surface with its origin at `origin`, clipped to `clip` (surface).
HDC DcOnSurfaceLocked(Window& window, POINT origin, RECT clip, Drawing drawing) {
    Window* top = TopLevelOf(&window);
    if (!IsVisibleLocked(&window)) {
        clip = RECT{0, 0, 0, 0};
    }
    DamageSurfaceAreaLocked(*top, clip);
    if (drawing != Drawing::OwnFrame) {
        ForgetKeptPixelsUnderLocked(*top, clip, drawing == Drawing::OwnPaint ? &window : nullptr);
    }
    return gdi::CreateSurfaceDC(top->surface, origin, clip);
}

HDC SurfaceDcLocked(Window& window, bool wholeWindow, Drawing drawing = Drawing::Other) {
    return wholeWindow ? DcOnSurfaceLocked(window, WindowOriginOnSurfaceLocked(&window),
                                           VisibleWindowOnSurfaceLocked(&window), drawing)
                       : DcOnSurfaceLocked(window, ClientOriginOnSurfaceLocked(&window),
                                           VisibleClientOnSurfaceLocked(&window), drawing);
}

// Drawing may have gone on after a DC was made, a compose and a frame drawn: what it could
// reach counts again once it is released.
void DrawingDoneLocked(Window& topLevel, const RECT& clip, const Window* drawer) {
    DamageSurfaceAreaLocked(topLevel, clip);
    ForgetKeptPixelsUnderLocked(topLevel, clip, drawer);
}

void DamageDcAreaLocked(const gdi::DeviceContext& dc) {
    for (Window* top : TheDesktop().topLevel) {
        if (top->surface == dc.surface) {
            DrawingDoneLocked(*top, dc.deviceClip, nullptr);
            return;
        }
    }
}

// Its paints and its class's drawing are one: no procedure put before its class's may
// have drawn something else.
bool PaintsAsItsClass(const Window& window) {
    return window.proc == window.windowClass->proc;
}

// A paint of `window` through `dc` ends: one that reached all of its client area shown
// leaves that area as the window's own.
void EndPaintLocked(Window* window, const gdi::DeviceContext& dc) {
    Window* top = window ? TopLevelOf(window) : nullptr;
    if (!top || top->surface != dc.surface || !PaintsAsItsClass(*window)) {
        DamageDcAreaLocked(dc);
        return;
    }
    const RECT client = VisibleClientOnSurfaceLocked(window);
    DrawingDoneLocked(*top, dc.deviceClip, gdi::Contains(client, dc.deviceClip) ? window : nullptr);
    if (!gdi::IsEmptyArea(client) && EqualRect(&client, &dc.deviceClip)) {
        window->paintedClient = PaintedClient{top->surface->Identity(), client};
    }
}

// The border edges and the scroll bar, window coordinates.
std::vector<RECT> FramePartsLocked(const Window& window) {
    std::vector<RECT> parts;
    const LONG width = window.rect.right - window.rect.left;
    const LONG height = window.rect.bottom - window.rect.top;
    if (BorderWidthLocked(&window)) {
        parts.push_back({0, 0, width, 1});
        parts.push_back({0, height - 1, width, height});
        parts.push_back({0, 0, 1, height});
        parts.push_back({width - 1, 0, width, height});
    }
    if (ScrollBarWidthLocked(&window)) {
        parts.push_back(ScrollBarLayoutLocked(window).bar);
    }
    return parts;
}

FrameLook FrameLookLocked(const Window& window) {
    const POINT origin = WindowOriginOnSurfaceLocked(&window);
    return FrameLook{TopLevelOf(const_cast<Window*>(&window))->surface->Identity(),
                     gdi::Moved(RECT{0, 0, window.rect.right - window.rect.left,
                                     window.rect.bottom - window.rect.top},
                                origin.x, origin.y),
                     VisibleWindowOnSurfaceLocked(&window),
                     VisibleClientOnSurfaceLocked(&window),
                     window.style & (WS_BORDER | WS_DLGFRAME | WS_VSCROLL | WS_DISABLED),
                     ScrollBarWidthLocked(&window),
                     window.vscroll};
}

void DrawFrameLocked(Window& window) {
    window.frameDirty = false;
    if ((!BorderWidthLocked(&window) && !ScrollBarWidthLocked(&window)) ||
        !IsVisibleLocked(&window)) {
        return;
    }
    const FrameLook look = FrameLookLocked(window);
    if (window.drawnFrame == look) {
        return;  // its pixels are still the ones this would draw
    }
    auto parts = FramePartsLocked(window);
    HDC hdc = SurfaceDcLocked(window, true, Drawing::OwnFrame);
    const std::size_t edges = BorderWidthLocked(&window) ? 4 : 0;
    for (std::size_t i = 0; i < edges; ++i) {
        FillRect(hdc, &parts[i], GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    if (ScrollBarWidthLocked(&window)) {
        DrawScrollBar(hdc, ScrollBarLayoutLocked(window), window.vscroll,
                      (window.style & WS_DISABLED) == 0);
    }
    DeleteDC(hdc);
    const POINT origin = WindowOriginOnSurfaceLocked(&window);
    const RECT visible = VisibleWindowOnSurfaceLocked(&window);
    Window& top = *TopLevelOf(&window);
    for (RECT& part : parts) {
        part = gdi::Intersection(gdi::Moved(part, origin.x, origin.y), visible);
        ForgetKeptPixelsUnderLocked(top, part, &window);
    }
    window.drawnFrame = look;
    InvalidateLaterWindowsLocked(window, parts);
}

bool NeedsPaintLocked(const Window& window) {
    return window.hasUpdate && IsVisibleLocked(&window);
}

}  // namespace

bool FrameLook::operator==(const FrameLook& other) const {
    return surface == other.surface && EqualRect(&placed, &other.placed) &&
           EqualRect(&visible, &other.visible) && EqualRect(&client, &other.client) &&
           style == other.style && barWidth == other.barWidth && scroll == other.scroll;
}

bool ClientPixelsKeptSinceLastPaint(HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    const Window* window = FindWindowLocked(hwnd);
    if (!window || !window->paintedClient) {
        return false;
    }
    const RECT client = VisibleClientOnSurfaceLocked(window);
    return window->paintedClient->surface ==
               TopLevelOf(const_cast<Window*>(window))->surface->Identity() &&
           EqualRect(&window->paintedClient->area, &client);
}

void MarkScreenDirtyLocked() {
    TheDesktop().damage.AddWholeScreen();
}

void DamageWindowAreaLocked(const Window& window) {
    if (IsVisibleLocked(&window)) {
        DamageSurfaceAreaLocked(*TopLevelOf(const_cast<Window*>(&window)),
                                VisibleWindowOnSurfaceLocked(&window));
    }
}

void DamageSurfaceAreaLocked(const Window& topLevel, const RECT& area) {
    if (topLevel.style & WS_VISIBLE) {
        TheDesktop().damage.Add(gdi::Moved(area, topLevel.rect.left, topLevel.rect.top));
    }
}

void InvalidateLocked(Window& window, const RECT* area, bool erase) {
    const RECT client = ClientRectLocked(&window);
    const RECT added = area ? gdi::Intersection(gdi::Normalized(*area), client) : client;
    if (gdi::IsEmptyArea(added)) {
        return;
    }
    window.update = window.hasUpdate ? gdi::Union(window.update, added) : added;
    window.hasUpdate = true;
    window.erasePending = window.erasePending || erase;
    SignalThreadLocked(window.threadId);
}

void ValidateAllLocked(Window& window) {
    window.hasUpdate = false;
    window.erasePending = false;
    window.update = RECT{};
}

std::vector<RECT> ClientAreasPaintedAboveLocked(const Window& window) {
    std::vector<RECT> areas;
    const RECT client = VisibleClientOnSurfaceLocked(&window);
    const POINT origin = ClientOriginOnSurfaceLocked(&window);
    const auto addIfShown = [&](const Window* other) {
        if (other->style & WS_VISIBLE) {
            const RECT shown = gdi::Intersection(VisibleWindowOnSurfaceLocked(other), client);
            if (!gdi::IsEmptyArea(shown)) {
                areas.push_back(gdi::Moved(shown, -origin.x, -origin.y));
            }
        }
    };
    for (const Window* child : window.children) {
        addIfShown(child);
    }
    if (window.parent) {
        for (const Window* sibling : window.parent->children) {
            if (sibling == &window) {
                break;  // the rest lie below it
            }
            addIfShown(sibling);
        }
    }
    return areas;
}

void MarkFrameDirtyLocked(Window& window) {
    window.frameDirty = true;
    TheDesktop().framesToDraw = true;
}

void InvalidateWholeLocked(Window& window) {
    window.frameDirty = false;
    if (BorderWidthLocked(&window) || ScrollBarWidthLocked(&window)) {
        MarkFrameDirtyLocked(window);
    }
    InvalidateLocked(window, nullptr, true);
    SignalThreadLocked(window.threadId);
}

void InvalidateSurfaceAreaLocked(Window& topLevel, const RECT& area, const Window* skip) {
    auto invalidate = [&](Window* window) {
        if ((skip && IsWithin(window, skip)) || !IsVisibleLocked(window)) {
            return true;
        }
        if (InvalidateUnderLocked(ShownWindow{window, VisibleWindowOnSurfaceLocked(window)},
                                  std::span(&area, 1))) {
            SignalThreadLocked(window->threadId);
        }
        return true;
    };
    VisitPaintOrderLocked(&topLevel, invalidate);
}

void DrawDirtyFramesLocked(DWORD threadId) {
    Desktop& desktop = TheDesktop();
    if (!desktop.framesToDraw) {
        return;
    }
    // Drawing a frame may mark others, which sets it again.
    desktop.framesToDraw = false;
    bool othersLeft = false;  // frames of other threads' windows, for them to draw
    auto draw = [threadId, &othersLeft](Window* window) {
        if (window->frameDirty) {
            if (window->threadId == threadId) {
                DrawFrameLocked(*window);
            } else {
                othersLeft = true;
            }
        }
        return true;
    };
    for (Window* top : desktop.topLevel) {
        VisitPaintOrderLocked(top, draw);
    }
    desktop.framesToDraw = desktop.framesToDraw || othersLeft;
}

HWND FindWindowNeedingPaintLocked(DWORD threadId, HWND filter) {
    DrawDirtyFramesLocked(threadId);
    HWND found = nullptr;
    auto find = [&](Window* window) {
        if (window->threadId == threadId && NeedsPaintLocked(*window) &&
            (!filter || window->handle == filter)) {
            found = window->handle;
        }
        return found == nullptr;
    };
    for (Window* top : TheDesktop().topLevel) {
        if (!VisitPaintOrderLocked(top, find)) {
            break;
        }
    }
    return found;
}

void PaintNow(HWND hwnd) {
    for (;;) {
        HWND next = nullptr;
        {
            std::lock_guard lock(TheDesktop().mutex);
            Window* window = FindWindowLocked(hwnd);
            if (!window || window->threadId != CurrentThreadId()) {
                return;
            }
            DrawDirtyFramesLocked(window->threadId);
            auto find = [&next](Window* candidate) {
                if (NeedsPaintLocked(*candidate)) {
                    next = candidate->handle;
                }
                return next == nullptr;
            };
            VisitPaintOrderLocked(window, find);
        }
        if (!next) {
            return;
        }
        const MSG paint{next, WM_PAINT, 0, 0, 0, POINT{}};
        DispatchMessageW(&paint);
    }
}

}  // namespace platform::user

using namespace platform::user;
namespace gdi = platform::gdi;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!paint) {
        return nullptr;
    }
    *paint = PAINTSTRUCT{};
    bool erase = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return nullptr;
        }
        ++window->beginPaintCount;
        if (window->frameDirty) {
            DrawFrameLocked(*window);
        }
        paint->rcPaint = window->hasUpdate ? window->update : RECT{};
        erase = window->erasePending;
        ValidateAllLocked(*window);
        const POINT origin = ClientOriginOnSurfaceLocked(window);
        const RECT reach = ReachOfPaintLocked(
            *window, gdi::Intersection(VisibleClientOnSurfaceLocked(window),
                                       gdi::Moved(paint->rcPaint, origin.x, origin.y)));
        // The reach lies in the visible client area, which would clip it to itself.
        paint->hdc = DcOnSurfaceLocked(
            *window, origin, reach, PaintsAsItsClass(*window) ? Drawing::OwnPaint : Drawing::Other);
    }
    paint->fErase = TRUE;
    if (erase) {
        paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0)
                            ? FALSE
                            : TRUE;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc) {
        return FALSE;
    }
    // Found and taken out of the table in one look.
    if (const auto dc = gdi::Take<gdi::DeviceContext>(paint->hdc)) {
        std::lock_guard lock(TheDesktop().mutex);
        EndPaintLocked(FindWindowLocked(hwnd), *dc);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    std::lock_guard lock(TheDesktop().mutex);
    if (!hwnd) {
        Windows().ForEach(InvalidateWholeLocked);
        return TRUE;
    }
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return FALSE;
    }
    InvalidateLocked(*window, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return FALSE;
    }
    if (!rect) {
        ValidateAllLocked(*window);
        return TRUE;
    }
    RECT left{};
    if (!SubtractRect(&left, &window->update, rect)) {
        ValidateAllLocked(*window);
    } else {
        window->update = left;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    bool sendErase = false;
    bool has = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        has = window->hasUpdate;
        if (rect) {
            *rect = has ? window->update : RECT{};
        }
        sendErase = has && erase && window->erasePending;
        if (sendErase) {
            window->erasePending = false;
        }
    }
    if (sendErase) {
        HDC hdc = GetDC(hwnd);
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ReleaseDC(hwnd, hdc);
    }
    return has ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    PaintNow(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd || hwnd == GetDesktopWindow()) {
        // Drawing on the screen as a whole is only used for measuring, which needs no
        // pixels: the surface is empty, so a screen's worth of memory is never held for it.
        static auto scratch = std::make_shared<gdi::Surface>(0, 0);
        return gdi::CreateSurfaceDC(scratch, POINT{0, 0},
                                    RECT{0, 0, gdi::Display().width, gdi::Display().height});
    }
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    return window ? SurfaceDcLocked(*window, false) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
    if (!hwnd || hwnd == GetDesktopWindow()) {
        return GetDC(nullptr);
    }
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    return window ? SurfaceDcLocked(*window, true) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) {
    if (!hdc) {
        return 0;
    }
    if (const auto dc = gdi::Take<gdi::DeviceContext>(hdc)) {
        std::lock_guard lock(TheDesktop().mutex);
        DamageDcAreaLocked(*dc);
    }
    return 1;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        std::vector<Window*> targets{window};
        if (flags & RDW_ALLCHILDREN) {
            for (Window* candidate : PaintOrderLocked(TopLevelOf(window))) {
                if (candidate != window && IsWithin(candidate, window)) {
                    targets.push_back(candidate);
                }
            }
        }
        for (Window* target : targets) {
            const RECT* area = target == window ? rect : nullptr;
            if (flags & RDW_INVALIDATE) {
                InvalidateLocked(*target, area, (flags & RDW_ERASE) != 0);
            }
            if (flags & RDW_VALIDATE) {
                ValidateAllLocked(*target);
            }
            if ((flags & (RDW_FRAME | RDW_INVALIDATE)) == (RDW_FRAME | RDW_INVALIDATE)) {
                MarkFrameDirtyLocked(*target);
            }
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        PaintNow(hwnd);
    }
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN,
                   LPRECT updateRect, UINT flags) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return RGN_ERROR;
    }
    const RECT client = ClientRectLocked(window);
    RECT area = scroll ? gdi::Intersection(*scroll, client) : client;
    if (clip) {
        area = gdi::Intersection(area, *clip);
    }
    const POINT origin = ClientOriginOnSurfaceLocked(window);
    const RECT visible = VisibleClientOnSurfaceLocked(window);
    const RECT areaOnSurface = gdi::Intersection(gdi::Moved(area, origin.x, origin.y), visible);
    gdi::Surface& surface = *TopLevelOf(window)->surface;
    const RECT from = gdi::Moved(areaOnSurface, -dx, -dy);
    surface.CopyFrom(surface, from, POINT{from.left + dx, from.top + dy}, areaOnSurface);
    ForgetKeptPixelsUnderLocked(*TopLevelOf(window), areaOnSurface, nullptr);

    // What the move uncovered: the area minus its moved copy, as one rectangle.
    RECT exposed{};
    const RECT moved = gdi::Moved(area, dx, dy);
    if (!SubtractRect(&exposed, &area, &moved)) {
        exposed = RECT{};
    }
    if (dx != 0 && dy != 0) {
        exposed = area;
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (Window* child : window->children) {
            child->rect = gdi::Moved(child->rect, dx, dy);
        }
    }
    if (flags & SW_INVALIDATE) {
        InvalidateLocked(*window, &exposed, (flags & SW_ERASE) != 0);
    }
    if (updateRect) {
        *updateRect = exposed;
    }
    DamageSurfaceAreaLocked(*TopLevelOf(window), areaOnSurface);
    return gdi::IsEmptyArea(exposed) ? NULLREGION : SIMPLEREGION;
}
