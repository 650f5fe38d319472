/*
 * Registers a widget's window class once per module and creates its child window, passing the
 * widget pointer through to WM_CREATE. It also stores window text without going through the
 * widget's own procedure, and forwards printable keystrokes to the parent. RegisterWidgetClass
 * must succeed before CreateWidgetWindow can use that class name.
 */
#include "WidgetClass.h"

#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

bool RegisterWidgetClass(LPCWSTR name, WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    // A class already registered in this module counts as success, so a widget may call this on
    // every creation.
    if (GetClassInfoW(instance, name, &windowClass) != 0) {
        return true;
    }
    // CS_DBLCLKS lets the procedure receive double-click messages.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass) != 0;
}

HWND CreateWidgetWindow(LPCWSTR className, DWORD style, const RECT& rect, HWND parent, UINT id,
                        void* widget) {
    return CreateWindowExW(0, className, u"", style | WS_CHILD, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                           GetModuleHandleW(nullptr), widget);
}

void MirrorWindowText(HWND window, const CString& text) {
    // Calling DefWindowProcW directly stores the text as default handling would, so the window's
    // own WM_SETTEXT handling never runs.
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
}

void PassTypedCharacterToParent(HWND window, WPARAM character, LPARAM flags) {
    // Control characters (Enter, Backspace from Back) keep their meaning where they were typed.
    constexpr WPARAM kFirstPrintable = 0x20;
    constexpr WPARAM kDelete = 0x7F;
    HWND parent = GetParent(window);
    // DEL (0x7F) is dropped along with the codes below the blank, and a window without a parent
    // drops every character.
    if (character < kFirstPrintable || character == kDelete || parent == nullptr) {
        return;
    }
    SendMessageW(parent, WM_CHAR, character, flags);
}
