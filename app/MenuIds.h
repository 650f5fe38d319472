// Command ids of the main window's menus and soft keys.
#pragma once

#include "win32/types.h"

namespace nuv {

inline constexpr UINT kMainMenuSoftKey = 139;
inline constexpr UINT kRowMenuSoftKey = 32783;
inline constexpr UINT kShowGroupsCommand = 32784;
inline constexpr UINT kHideOfflineCommand = 32785;
inline constexpr UINT kExitCommand = 32786;
inline constexpr UINT kSettingsCommand = 32796;
inline constexpr UINT kAboutCommand = 32802;
inline constexpr UINT kOpenSelectedCommand = 1;
inline constexpr UINT kHistoryCommand = 2;

inline constexpr UINT kOneSoftKeyMenuBar = 101;
inline constexpr UINT kTwoSoftKeyMenuBar = 131;

// Each built menu numbers its callback items from the start of its own range.
inline constexpr UINT kProtocolMenuFirstId = 10000;
inline constexpr UINT kStatusMenuFirstId = 12000;
inline constexpr UINT kRowMenuFirstId = 50000;
inline constexpr UINT kRangeSize = 1000;
inline constexpr UINT kRowMenuRangeSize = 10000;

}  // namespace nuv
