// The handheld shell library: soft-key menu bars, full-screen dialogs, activation helpers,
// the Back key and tap-and-hold gestures.
// Declared by us from the documented meaning of each name and value.
#pragma once

#include "win32/types.h"

// --- Soft-key menu bar -------------------------------------------------------------------

struct SHMENUBARINFO {
    DWORD cbSize;  // sizeof(SHMENUBARINFO), or 36 as on the 32-bit device
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;  // menu-bar record (RT_RCDATA), or a menu with SHCMBF_HMENU
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the menu bar
    COLORREF clrBk;
};
using PSHMENUBARINFO = SHMENUBARINFO*;
constexpr DWORD kDeviceMenuBarInfoSize = 36;

constexpr DWORD SHCMBF_EMPTYBAR = 0x0001;
constexpr DWORD SHCMBF_HIDDEN = 0x0002;
constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x0004;
constexpr DWORD SHCMBF_COLORBK = 0x0008;
constexpr DWORD SHCMBF_HMENU = 0x0010;

// Menu-bar messages (sent to the menu bar window)
constexpr UINT SHCMBM_SETSUBMENU = 0x0400 + 400;  // wParam: button command, lParam: HMENU
constexpr UINT SHCMBM_GETSUBMENU = 0x0400 + 401;  // lParam: button command
constexpr UINT SHCMBM_GETMENU = 0x0400 + 402;
// wParam: virtual key; lParam: MAKELPARAM(mask, bits) of SHMBOF_ flags. Returns the
// previous bits.
constexpr UINT SHCMBM_OVERRIDEKEY = 0x0400 + 403;
constexpr WORD SHMBOF_NODEFAULT = 0x0001;
constexpr WORD SHMBOF_NOTIFY = 0x0002;

// WM_HOTKEY from an overridden key: lParam = MAKELPARAM(modifiers, virtual key); the
// release arrives with MOD_KEYUP in the modifiers.
constexpr WORD MOD_KEYUP = 0x1000;

BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The menu bar of `parent`, or nullptr.
HWND SHFindMenuBar(HWND parent);

// --- Dialogs ------------------------------------------------------------------------------

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
using PSHINITDLGINFO = SHINITDLGINFO*;

constexpr DWORD SHIDIM_FLAGS = 0x0001;
// An OK button in the navigation bar; tapping it sends WM_COMMAND IDOK to the dialog.
constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
// Sized to the screen between the navigation bar and the menu bar.
constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
// Sized to the whole screen below the navigation bar.
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
constexpr DWORD SHIDIF_SIPDOWN = 0x0008;  // no input panel here: accepted, nothing to do
constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;

BOOL SHInitDialog(PSHINITDLGINFO info);
BOOL SHDoneButton(HWND hwnd, DWORD state);
constexpr DWORD SHDB_SHOW = 0x0001;
constexpr DWORD SHDB_HIDE = 0x0002;

// --- Activation ---------------------------------------------------------------------------

struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};
using PSHACTIVATEINFO = SHACTIVATEINFO*;

// Keep the focus of a window across deactivation; there is no input panel to manage.
BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info, DWORD flags);
BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info);

// The shell library's initialisation; returns TRUE.
BOOL SHInitExtraControls();

// --- Back key and gestures ---------------------------------------------------------------

// Hands an overridden Back key (WM_HOTKEY) to the focus window as the Backspace key: on
// the press WM_KEYDOWN VK_BACK (translated to WM_CHAR 8 by the message loop), on the
// release WM_KEYUP VK_BACK.
void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam);

struct SHRGINFO {
    DWORD cbSize;  // sizeof(SHRGINFO), or 20 as on the 32-bit device
    HWND hwndClient;
    POINT ptDown;  // client coordinates
    DWORD dwFlags;
};
using PSHRGINFO = SHRGINFO*;
constexpr DWORD kDeviceGestureInfoSize = 20;

constexpr DWORD SHRG_RETURNCMD = 0x0001;
constexpr DWORD SHRG_NOTIFYPARENT = 0x0002;
constexpr DWORD SHRG_LONGDELAY = 0x0008;
constexpr DWORD SHRG_NOANIMATION = 0x0010;
constexpr DWORD GN_CONTEXTMENU = 1000;

// Called on a tap down: waits (drawing the ring of dots around the stylus) until the
// stylus is lifted or held long enough. Returns GN_CONTEXTMENU for a tap-and-hold with
// SHRG_RETURNCMD, otherwise 0.
DWORD SHRecognizeGesture(SHRGINFO* info);
