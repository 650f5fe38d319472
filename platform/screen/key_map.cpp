/*
 * Maps host keys from SDL to the device's virtual keys through a fixed table searched in order.
 * Any key not in the table gives nullopt, which leaves printable keys to arrive as text input.
 */
#include "screen/key_map.h"

#include <array>
#include <utility>

#include "win32/user.h"

namespace platform::screen {

namespace {

// The count in the type must match the entries, since missing ones would be filled with zero
// pairs. Both Return and keypad Enter give VK_RETURN.
constexpr std::array<std::pair<SDL_Keycode, int>, 14> kKeys{{
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_F1, VK_F1},          // left soft key
    {SDLK_F2, VK_F2},          // right soft key
    {SDLK_ESCAPE, VK_ESCAPE},  // the Back key
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
}};

}  // namespace

// The first matching row wins, and a host key found in no row gives nullopt.
std::optional<UINT> VirtualKeyForHostKey(SDL_Keycode key) {
    for (const auto& [host, virtualKey] : kKeys) {
        if (host == key) {
            return static_cast<UINT>(virtualKey);
        }
    }
    return std::nullopt;
}

}  // namespace platform::screen
