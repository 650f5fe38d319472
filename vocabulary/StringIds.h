// Ids of the localised texts, looked up with CLocalizationManager::GetString in the
// language files (device/program/Languages/).
#pragma once

#include "win32/types.h"

namespace nuv {

// Main menu.
inline constexpr UINT kMainMenuText = 10100;
inline constexpr UINT kShowGroupsText = 10101;
inline constexpr UINT kHideOfflineText = 10102;
inline constexpr UINT kExitText = 10103;
inline constexpr UINT kSettingsText = 10105;
inline constexpr UINT kAboutText = 10106;

// About box and history viewer.
inline constexpr UINT kBackText = 10501;

// Contact list section headers, followed by their count.
inline constexpr UINT kOnlineHeaderText = 10601;
inline constexpr UINT kOfflineHeaderText = 10602;
inline constexpr UINT kNotInListHeaderText = 10603;

// Message boxes.
inline constexpr UINT kLoginFailedText = 10801;
inline constexpr UINT kLoginFailedCaption = 10802;
inline constexpr UINT kExitQuestionText = 10901;
inline constexpr UINT kExitQuestionCaption = 10902;
inline constexpr UINT kNewerVersionText = 11101;
inline constexpr UINT kNewerVersionCaption = 11102;

}  // namespace nuv
