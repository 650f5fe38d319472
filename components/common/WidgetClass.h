// Windows of the library's widgets. Their classes are registered on first use, in the
// program's module, with no background brush because every widget paints all its pixels.
#pragma once

#include "CString.h"
#include "win32/types.h"

// True when the class exists (already, or now).
bool RegisterWidgetClass(LPCWSTR name, WNDPROC procedure);

// Sets the window's text to what the widget shows, for WM_GETTEXT and the window tree,
// without the widget's own procedure taking it as new content.
void MirrorWindowText(HWND window, const CString& text);

// Creates a widget window; its procedure gets `widget` as the WM_CREATE parameter.
HWND CreateWidgetWindow(LPCWSTR className, DWORD style, const RECT& rect, HWND parent, UINT id,
                        void* widget);

// A widget that does not type hands a typed printable character to its parent, so that the
// dialog can give it to the field where text is written.
void PassTypedCharacterToParent(HWND window, WPARAM character, LPARAM flags);
