// The 16 x 16 presence icons, drawn with GDI so that they follow any device context.
#pragma once

#include "ContactStatus.h"
#include "win32/types.h"

namespace protocol {

inline constexpr int kStatusIconSize = 16;

// The colour that fills the icon's disc: what tests and the eye tell the statuses by.
COLORREF StatusColor(ContactStatus status);
// Draws the icon with its top left corner at (x, y).
void DrawStatusIcon(HDC hdc, int x, int y, ContactStatus status);
// The user's own icon while the library connects again by itself: the offline disc in an
// amber ring, with three dots for the attempt under way.
void DrawReconnectingIcon(HDC hdc, int x, int y);

}  // namespace protocol
