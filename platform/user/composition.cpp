// The screen: pending paints, then the visible top-level surfaces bottom to top, then the
// wait indicator; and the window tree as the automation driver reads it.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "gdi/raster.h"
#include "gdi/rect_math.h"
#include "user/cursors.h"
#include "user/desktop.h"
#include "user/painting.h"
#include "user/system_parameters.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// Where a shown top-level window was composed, from which surface, and the version of
// that surface's text records then.
struct ShownPlace {
    HWND handle;
    RECT rect;
    std::uint64_t surface;
    std::uint64_t texts;
};

// What the screen last composed into holds: the surface, the wait indicator's frame and
// the windows its text map was last made from.
struct Composed {
    std::optional<std::uint64_t> screen;
    std::optional<int> cursorFrame;
    std::vector<ShownPlace> windows;
};

Composed& LastComposed() {
    static Composed composed;
    return composed;
}

void FillSquare(gdi::Surface& screen, int cx, int cy, int half, std::uint32_t pixel) {
    for (int y = std::max(cy - half, 0); y < std::min(cy + half, screen.Height()); ++y) {
        std::uint32_t* row = screen.Row(y);
        for (int x = std::max(cx - half, 0); x < std::min(cx + half, screen.Width()); ++x) {
            row[x] = pixel;
        }
    }
}

int WaitIndicatorRadius() {
    return ScaledToDisplay(12);
}

int WaitIndicatorDotHalf() {
    return std::max(ScaledToDisplay(2), 1);
}

// Where the wait indicator's dots may be, with their white rims.
RECT WaitIndicatorArea(const gdi::Surface& screen) {
    const int reach = WaitIndicatorRadius() + WaitIndicatorDotHalf() + 1;
    const int cx = screen.Width() / 2;
    const int cy = screen.Height() / 2;
    return RECT{cx - reach, cy - reach, cx + reach, cy + reach};
}

// A ring of dots around the screen centre; the dot of the current frame is dark and the
// two before it fade, so the ring seems to turn.
void DrawWaitIndicator(gdi::Surface& screen, int frame) {
    const int radius = WaitIndicatorRadius();
    const int half = WaitIndicatorDotHalf();
    const int cx = screen.Width() / 2;
    const int cy = screen.Height() / 2;
    for (int dot = 0; dot < kWaitCursorFrames; ++dot) {
        const double angle = 2.0 * std::numbers::pi * dot / kWaitCursorFrames;
        const int x = cx + static_cast<int>(std::lround(radius * std::sin(angle)));
        const int y = cy - static_cast<int>(std::lround(radius * std::cos(angle)));
        const int age = (frame - dot + kWaitCursorFrames) % kWaitCursorFrames;
        const std::uint32_t shade = age == 0   ? 0x202020u
                                    : age == 1 ? 0x707070u
                                    : age == 2 ? 0xA0A0A0u
                                               : 0xD0D0D0u;
        FillSquare(screen, x, y, half + 1, 0xFFFFFFu);
        FillSquare(screen, x, y, half, shade);
    }
}

RECT SurfaceRectOf(const Window& top) {
    return RECT{0, 0, top.rect.right - top.rect.left, top.rect.bottom - top.rect.top};
}

// The shown top-level windows, bottom to top.
std::vector<const Window*> ShownBottomUpLocked() {
    std::vector<const Window*> shown;
    const auto& order = TheDesktop().topLevel;
    shown.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->style & WS_VISIBLE) {
            shown.push_back(*it);
        }
    }
    return shown;
}

// What of `area` no window covers, as one rectangle: windows that cover whole bands of it
// (the navigation bar above a full-width window) cut it down; any other window leaves it
// as it is, and is copied over the fill.
RECT UncoveredPart(RECT area, const std::vector<const Window*>& shown) {
    for (bool cut = true; cut && !gdi::IsEmptyArea(area);) {
        cut = false;
        for (const Window* top : shown) {
            RECT left{};
            if (!SubtractRect(&left, &area, &top->rect)) {
                return RECT{};
            }
            if (!EqualRect(&left, &area)) {
                area = left;
                cut = true;
            }
        }
    }
    return area;
}

// The pixels of `area`: the background where no window is, then the windows from the
// highest one that covers all of it (or the bottom) up.
void ComposeArea(gdi::Surface& screen, const RECT& area, const std::vector<const Window*>& shown) {
    const RECT bare = UncoveredPart(area, shown);
    if (!gdi::IsEmptyArea(bare)) {
        gdi::FillArea(screen, bare, bare, gdi::PixelOf(GetSysColor(COLOR_BACKGROUND)));
    }
    std::size_t first = 0;
    for (std::size_t i = shown.size(); i-- > 0;) {
        if (gdi::Contains(shown[i]->rect, area)) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < shown.size(); ++i) {
        const Window& top = *shown[i];
        screen.CopyPixelsFrom(*top.surface, SurfaceRectOf(top), POINT{top.rect.left, top.rect.top},
                              area);
    }
}

// The text map is small: it is made again whole, as a compose from scratch makes it, so
// that it stays exactly that one.
void ComposeTexts(gdi::Surface& screen, const std::vector<const Window*>& shown) {
    const RECT whole{0, 0, screen.Width(), screen.Height()};
    screen.EraseTexts(whole);
    for (const Window* top : shown) {
        screen.CopyTextsFrom(*top->surface, SurfaceRectOf(*top),
                             POINT{top->rect.left, top->rect.top}, whole);
    }
}

void KeepPlaces(const std::vector<const Window*>& shown, std::vector<ShownPlace>& places) {
    places.clear();
    for (const Window* top : shown) {
        places.push_back(ShownPlace{top->handle, top->rect, top->surface->Identity(),
                                    top->surface->TextsVersion()});
    }
}

bool IsShownAsComposed(const Window& top, const ShownPlace& place) {
    return top.handle == place.handle && EqualRect(&top.rect, &place.rect) &&
           top.surface->Identity() == place.surface && top.surface->TextsVersion() == place.texts;
}

// The text map is made from the shown windows' records and places alone: while they are
// the ones it was last made from, it is still what composing everything would make, however
// much was painted again.
bool TextMapMayHaveChangedLocked(const gdi::Surface& screen,
                                 const std::vector<const Window*>& shown) {
    const std::vector<ShownPlace>& places = LastComposed().windows;
    return LastComposed().screen != screen.Identity() ||
           !std::equal(shown.begin(), shown.end(), places.begin(), places.end(),
                       [](const Window* top, const ShownPlace& place) {
                           return IsShownAsComposed(*top, place);
                       });
}

// The areas to compose, cut to the screen: all of it for a surface composed into for the
// first time.
std::vector<RECT> AreasToComposeLocked(const gdi::Surface& screen) {
    const RECT whole{0, 0, screen.Width(), screen.Height()};
    const ScreenDamage& damage = TheDesktop().damage;
    if (damage.WholeScreen() || LastComposed().screen != screen.Identity()) {
        return {whole};
    }
    std::vector<RECT> areas;
    areas.reserve(damage.Areas().size());
    for (const RECT& area : damage.Areas()) {
        const RECT onScreen = gdi::Intersection(area, whole);
        if (!gdi::IsEmptyArea(onScreen)) {
            areas.push_back(onScreen);
        }
    }
    return areas;
}

bool HasPendingPaintLocked() {
    return Windows().AnyOf([](const Window& window) {
        return (window.hasUpdate || window.frameDirty) && IsVisibleLocked(&window);
    });
}

WindowSnapshot SnapshotOf(const Window& window) {
    const POINT origin = WindowOriginOnScreenLocked(&window);
    WindowSnapshot snapshot{
        window.handle,
        window.windowClass->name,
        window.text,
        RECT{origin.x, origin.y, origin.x + window.rect.right - window.rect.left,
             origin.y + window.rect.bottom - window.rect.top},
        IsVisibleLocked(&window),
        (window.style & WS_DISABLED) == 0,
        TheDesktop().focus == window.handle,
        {}};
    for (const Window* child : window.children) {
        snapshot.children.push_back(SnapshotOf(*child));
    }
    return snapshot;
}

}  // namespace

bool ScreenDirty() {
    std::lock_guard lock(TheDesktop().mutex);
    return !TheDesktop().damage.Empty() || HasPendingPaintLocked() ||
           WaitCursorFrameLocked() != LastComposed().cursorFrame;
}

RECT ComposeScreen(gdi::Surface& screen) {
    std::vector<HWND> mine;
    {
        std::lock_guard lock(TheDesktop().mutex);
        mine.reserve(TheDesktop().topLevel.size());
        for (Window* top : TheDesktop().topLevel) {
            if (top->threadId == CurrentThreadId()) {
                mine.push_back(top->handle);
            }
        }
    }
    for (HWND hwnd : mine) {
        PaintNow(hwnd);
    }
    std::lock_guard lock(TheDesktop().mutex);
    Desktop& desktop = TheDesktop();
    const auto frame = WaitCursorFrameLocked();
    if (frame != LastComposed().cursorFrame) {
        desktop.damage.Add(WaitIndicatorArea(screen));
    }
    const std::vector<RECT> areas = AreasToComposeLocked(screen);
    const std::vector<const Window*> shown = ShownBottomUpLocked();
    RECT changed{};
    for (const RECT& area : areas) {
        ComposeArea(screen, area, shown);
        changed = gdi::Union(changed, area);
    }
    Composed& last = LastComposed();
    if (!areas.empty() && TextMapMayHaveChangedLocked(screen, shown)) {
        ComposeTexts(screen, shown);
        KeepPlaces(shown, last.windows);
    }
    // Drawn whole over whatever was composed: where nothing was, it is already there.
    if (frame) {
        DrawWaitIndicator(screen, *frame);
    }
    last.screen = screen.Identity();
    last.cursorFrame = frame;
    desktop.damage.Clear();
    return changed;
}

std::vector<WindowSnapshot> SnapshotTopLevel() {
    std::lock_guard lock(TheDesktop().mutex);
    std::vector<WindowSnapshot> snapshots;
    for (const Window* top : TheDesktop().topLevel) {
        snapshots.push_back(SnapshotOf(*top));
    }
    return snapshots;
}

}  // namespace platform::user
