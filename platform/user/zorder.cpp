#include "user/zorder.h"

#include <algorithm>

#include "user/painting.h"
#include "win32/user.h"

namespace platform::user {

namespace {

bool IsTopmost(const Window* window) {
    return (window->exStyle & WS_EX_TOPMOST) != 0;
}

std::ptrdiff_t TopmostCount(const std::vector<Window*>& order) {
    return std::count_if(order.begin(), order.end(), [](const Window* w) { return IsTopmost(w); });
}

void RaiseOwnedAbove(Window& owner) {
    auto& order = TheDesktop().topLevel;
    // Keep the owned windows' own order: raise them from the lowest to the highest.
    std::vector<Window*> owned;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->owner == owner.handle) {
            owned.push_back(*it);
        }
    }
    for (Window* window : owned) {
        PlaceOnTopLocked(*window);
    }
}

}  // namespace

void PlaceOnTopLocked(Window& window) {
    auto& order = TheDesktop().topLevel;
    std::erase(order, &window);
    // The top of the band: the very top for topmost windows, below them for the others.
    order.insert(order.begin() + (IsTopmost(&window) ? 0 : TopmostCount(order)), &window);
    RaiseOwnedAbove(window);
    DamageWindowAreaLocked(window);
}

void PlaceAtBottomLocked(Window& window) {
    auto& order = TheDesktop().topLevel;
    std::erase(order, &window);
    // The bottom of the band: just below the last topmost window, or the very bottom.
    order.insert(IsTopmost(&window) ? order.begin() + TopmostCount(order) : order.end(), &window);
    DamageWindowAreaLocked(window);
}

void PlaceBelowLocked(Window& window, Window& above) {
    auto& order = window.parent ? window.parent->children : TheDesktop().topLevel;
    std::erase(order, &window);
    auto it = std::find(order.begin(), order.end(), &above);
    order.insert(it == order.end() ? order.end() : it + 1, &window);
    DamageWindowAreaLocked(window);
}

void PlaceChildLocked(Window& child, bool top) {
    auto& siblings = child.parent->children;
    std::erase(siblings, &child);
    siblings.insert(top ? siblings.begin() : siblings.end(), &child);
}

}  // namespace platform::user
