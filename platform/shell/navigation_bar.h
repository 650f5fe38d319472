// The navigation bar: a topmost platform window across the top of the screen showing the
// foreground window's title at the left, the notification-area icons and the clock at the
// right. A tap on an icon sends the icon's callback message to its owner.
#pragma once

#include "win32/types.h"

namespace platform::shell {

inline constexpr char16_t kNavigationBarClass[] = u"NUV_NavigationBar";

// 26 pixels at 96 dpi, scaled with the display's dpi.
int NavigationBarHeight();

// Creates the bar on the calling (user-interface) thread and makes the work area the
// screen below it. One bar at a time; returns the existing one if there is one.
HWND CreateNavigationBar();
void DestroyNavigationBar();
HWND NavigationBarWindow();  // nullptr when there is none

// Repaints the bar if the foreground window or its title changed since the last call, or
// the windows that lie on the bar's right end (a title-bar OK button): the clock and the
// icons stay left of those.
// Returns true when it asked for a repaint. Called at the user-interface thread's idle
// points.
bool RefreshNavigationBar();
// Asks for a repaint (the notification icons changed).
void InvalidateNavigationBar();

}  // namespace platform::shell
