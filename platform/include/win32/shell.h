// The shell's notification area (the icons at the right of the navigation bar).
#pragma once

#include "win32/types.h"

constexpr DWORD NIM_ADD = 0x0;
constexpr DWORD NIM_MODIFY = 0x1;
constexpr DWORD NIM_DELETE = 0x2;

constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;              // owner: receives the callback message
    UINT uID;               // the owner's own id of the icon
    UINT uFlags;            // which of the members below are valid (NIF_*)
    UINT uCallbackMessage;  // sent with wParam = uID, lParam = the mouse message
    HICON hIcon;
    WCHAR szTip[64];
};
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;

// Adds, changes or removes an icon; an icon is known by (hWnd, uID). FALSE when the icon
// to add already exists, the icon to change or remove does not, or the data is invalid.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);
