// Invalidation and painting inside a top-level window's surface.
#pragma once

#include <vector>

#include "user/window_state.h"

namespace platform::user {

// `area` in client coordinates; null invalidates the whole client area.
void InvalidateLocked(Window& window, const RECT* area, bool erase);
void ValidateAllLocked(Window& window);
// Everything of `topLevel`'s tree that lies in `area` (surface coordinates) must be painted
// again, except `skip` and its descendants (a window that was just hidden).
void InvalidateSurfaceAreaLocked(Window& topLevel, const RECT& area, const Window* skip);
// The parts of `window`'s client area (client coordinates) that visible windows above it
// paint themselves: its children and the higher siblings that overlap it.
std::vector<RECT> ClientAreasPaintedAboveLocked(const Window& window);
// The window's border and scroll bar must be drawn again.
void MarkFrameDirtyLocked(Window& window);
// The window and its frame must be painted again, with erasing.
void InvalidateWholeLocked(Window& window);
// Draws the borders and scroll bars that have become dirty in windows of this thread.
void DrawDirtyFramesLocked(DWORD threadId);
// Whether the pixels of the window's client area are still those its last paint of it all
// left: nothing else has drawn there since, it has not moved, and no procedure put before
// its class's has painted it. A control may then leave out drawing what it knows it drew
// last.
bool ClientPixelsKeptSinceLastPaint(HWND hwnd);
// Sends WM_PAINT to the window and then to its descendants that need it (this thread).
void PaintNow(HWND hwnd);
// The screen must be composed again: all of it; where `window` shows now (nothing when it
// does not); where `area` of `topLevel`'s surface (its coordinates) shows.
void MarkScreenDirtyLocked();
void DamageWindowAreaLocked(const Window& window);
void DamageSurfaceAreaLocked(const Window& topLevel, const RECT& area);

}  // namespace platform::user
