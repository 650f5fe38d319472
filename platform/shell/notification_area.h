// The icons programs put in the notification area with Shell_NotifyIconW, in the order
// they were added. The navigation bar draws them and routes taps to their owners.
#pragma once

#include <string>
#include <vector>

#include "win32/types.h"

namespace platform::shell {

struct NotificationIcon {
    HWND owner = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;  // 0: the owner asked for no callback
    HICON icon = nullptr;
    std::u16string tip;
};

std::vector<NotificationIcon> NotificationIcons();
// Drops icons whose owner window is gone, as the device's shell does when it meets them.
void PruneNotificationIcons();
// A new session starts with an empty notification area.
void ClearNotificationIcons();

}  // namespace platform::shell
