// The resources the shell's tests run on, built the way a program builds its own: soft-key
// bars with their menus, a preference-page template and a full-screen box with an icon.
#pragma once

#include "platform/resources.h"
#include "win32/types.h"

namespace platform::aygshell::fixture {

// Menu-bar records; each has a menu resource of the same id.
inline constexpr UINT kOneKeyBar = 101;  // a drop-down key opening the main popup
inline constexpr UINT kTwoKeyBar = 131;  // the main popup's key and a second drop-down key
inline constexpr UINT kOkBackBar = 103;  // two plain keys: OK and Back
inline constexpr UINT kBackBar = 134;    // a plain Back key alone

// Dialog templates and the icon the box shows.
inline constexpr UINT kFontPage = 111;
inline constexpr UINT kAboutBox = 112;
inline constexpr UINT kBoxIcon = 130;

// Commands of the keys and of the main popup's items.
inline constexpr WORD kMainKey = 139;
inline constexpr WORD kSecondKey = 32783;
inline constexpr WORD kShowGroups = 32784;
inline constexpr WORD kHideOffline = 32785;
inline constexpr WORD kSettings = 32796;
inline constexpr WORD kAbout = 32802;
inline constexpr WORD kExit = 32786;
inline constexpr WORD kOk = 40001;
inline constexpr WORD kPageBack = 40005;
inline constexpr WORD kBack = 32790;

// Controls of the font page.
inline constexpr WORD kFontLabel = 1007;
inline constexpr WORD kFaceList = 1005;
inline constexpr WORD kSizeList = 1006;
inline constexpr WORD kSample = 1008;

const ResourceModule& ShellResources();

}  // namespace platform::aygshell::fixture
