// What the viewer and the search results have in common: a page that fills the screen with
// one list and is left by Back, or by the title bar's OK when the soft keys are missing.
#pragma once

#include "CListView.h"
#include "win32/types.h"

// Makes `dialog` a full-screen page and fills its client area with `list`.
void CreateFullScreenList(HWND dialog, CListView& list, UINT listId);

// Whether `command` leaves the page whose soft-key bar is `menuBar`.
bool LeavesFullScreenList(UINT command, HWND menuBar);

// Hands the back key, which the page registered as a hot key, back to the page.
void PassBackKey(UINT message, WPARAM wParam, LPARAM lParam);
