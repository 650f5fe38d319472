// The presence icons, drawn with GDI at any size so that they follow any device context and
// stay sharp on a dense screen.
#pragma once

#include "ContactStatus.h"
#include "win32/types.h"

namespace protocol {

inline constexpr int kStatusIconSize = 16;  // the icon's side at 96 dpi

// The icon's side on this screen: larger where the screen has more dots per inch.
int StatusIconSizeOnScreen();

// The colour that fills the icon's disc: what tests and the eye tell the statuses by.
COLORREF StatusColor(ContactStatus status);
// Draws the icon `size` pixels square with its top left corner at (x, y).
void DrawStatusIcon(HDC hdc, int x, int y, int size, ContactStatus status);
// The user's own icon while the library connects again by itself: the offline disc in an
// amber ring, with three dots for the attempt under way.
void DrawReconnectingIcon(HDC hdc, int x, int y, int size);
// A red square at the icon's top right corner, drawn over it while requests for
// authorisation (not only "you were added" notices) wait for the user.
void DrawRequestsWaitingMark(HDC hdc, int x, int y, int size);

}  // namespace protocol
