// Shell_NotifyIconW and the list of icons it keeps.
#include "shell/notification_area.h"

#include <algorithm>
#include <mutex>

#include "shell/navigation_bar.h"
#include "win32/shell.h"
#include "win32/user.h"

namespace platform::shell {

namespace {

// Every function that touches icons holds this mutex. NotificationIcons hands out a copy, so
// callers iterate without the lock.
std::mutex iconsMutex;
std::vector<NotificationIcon> icons;

// Owner and id together identify an icon. NIM_ADD refuses a pair already present, so each pair
// appears at most once.
std::vector<NotificationIcon>::iterator FindIcon(HWND owner, UINT id) {
    return std::find_if(icons.begin(), icons.end(), [owner, id](const NotificationIcon& icon) {
        return icon.owner == owner && icon.id == id;
    });
}

// Only members whose flag is set change; the rest keep their earlier values.
void Apply(NotificationIcon& icon, const NOTIFYICONDATAW& data) {
    if ((data.uFlags & NIF_MESSAGE) != 0) {
        icon.callbackMessage = data.uCallbackMessage;
    }
    if ((data.uFlags & NIF_ICON) != 0) {
        icon.icon = data.hIcon;
    }
    if ((data.uFlags & NIF_TIP) != 0) {
        // The copy stops at the first terminator, or takes the whole buffer when there is none.
        const auto* end = std::find(std::begin(data.szTip), std::end(data.szTip), u'\0');
        icon.tip.assign(std::begin(data.szTip), end);
    }
}

bool Change(DWORD message, const NOTIFYICONDATAW& data) {
    std::lock_guard lock(iconsMutex);
    const auto found = FindIcon(data.hWnd, data.uID);
    switch (message) {
        case NIM_ADD:
            if (found != icons.end()) {
                return false;
            }
            // A new entry starts with no callback, no icon and an empty tip, and Apply then fills
            // in only the flagged members.
            icons.push_back({data.hWnd, data.uID, 0, nullptr, {}});
            Apply(icons.back(), data);
            return true;
        case NIM_MODIFY:
            if (found == icons.end()) {
                return false;
            }
            Apply(*found, data);
            return true;
        case NIM_DELETE:
            if (found == icons.end()) {
                return false;
            }
            icons.erase(found);
            return true;
        // Any other message is refused and leaves the list as it was.
        default:
            return false;
    }
}

}  // namespace

std::vector<NotificationIcon> NotificationIcons() {
    std::lock_guard lock(iconsMutex);
    return icons;
}

void PruneNotificationIcons() {
    std::lock_guard lock(iconsMutex);
    // Removes entries whose owner is no longer a window.
    std::erase_if(icons, [](const NotificationIcon& icon) { return !IsWindow(icon.owner); });
}

void ClearNotificationIcons() {
    std::lock_guard lock(iconsMutex);
    icons.clear();
}

}  // namespace platform::shell

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
    // Bad data is refused before the list is touched, so nothing changes and no repaint is
    // requested.
    if (data == nullptr || data->cbSize != sizeof(NOTIFYICONDATAW) || !IsWindow(data->hWnd)) {
        return FALSE;
    }
    if (!platform::shell::Change(message, *data)) {
        return FALSE;
    }
    // Only a change that succeeded asks the bar for a repaint.
    platform::shell::InvalidateNavigationBar();
    return TRUE;
}
