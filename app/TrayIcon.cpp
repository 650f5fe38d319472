/*
 * Keeps one small program icon loaded in a file-wide handle while the notification-area icon
 * exists; adding and deleting name the icon by the same owner window and fixed id.
 */
#include "TrayIcon.h"

#include "AppGlobals.h"
#include "ProgramMessages.h"
#include "ResourceIds.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr UINT kTrayIconId = 100;

HICON trayIconHandle = nullptr;

void ReleaseTrayIconHandle() {
    if (trayIconHandle != nullptr) {
        DestroyIcon(trayIconHandle);
        trayIconHandle = nullptr;
    }
}

// hWnd and uID identify the icon, so DeleteTrayIcon must get the owner that AddTrayIcon got.
NOTIFYICONDATAW TrayIconData(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = kTrayIconId;
    return data;
}

}  // namespace

void AddTrayIcon(HWND owner) {
    // A repeated add first frees the icon loaded by the previous one.
    ReleaseTrayIconHandle();
    trayIconHandle = static_cast<HICON>(
        LoadImageW(Globals().instance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    NOTIFYICONDATAW data = TrayIconData(owner);
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = MSG_TRAY_ICON;
    data.hIcon = trayIconHandle;
    Shell_NotifyIconW(NIM_ADD, &data);
}

void DeleteTrayIcon(HWND owner) {
    NOTIFYICONDATAW data = TrayIconData(owner);
    Shell_NotifyIconW(NIM_DELETE, &data);
    ReleaseTrayIconHandle();
}

}  // namespace nuv
