/*
 * Builds the program's resource module once and hands out a reference to it. Strings, icon groups
 * and the arrows bitmap are set first, then the menu and dialog code add their own data to the
 * same module.
 */
#include "ProgramResources.h"

#include "ControlsArt.h"
#include "ProgramArt.h"
#include "ResourceIds.h"
#include "ShellResources.h"

namespace nuv {

namespace {

platform::ResourceModule BuildResources() {
    platform::ResourceModule module;
    module.strings = {
        {kMainWindowTitleString, u"NUV"},
        {kMainWindowClassString, u"NUV"},
    };
    module.iconGroups = {
        {kProgramIcon, res::ProgramIcon()},
        {kGroupExpandedIcon, res::GroupExpandedIcon()},
        {kGroupCollapsedIcon, res::GroupCollapsedIcon()},
        {kUnreadMessageIcon, res::UnreadMessageIcon()},
    };
    module.bitmaps[kArrowsBitmap] = res::ArrowsBitmap();
    // Runs after the strings assignment above, because that assignment replaces the whole map and
    // would drop the soft-key labels AddMenus adds.
    res::AddMenus(module);
    res::AddDialogs(module);
    // The program draws for high-density screens itself.
    module.custom[u"CEUX"][u"HI_RES_AWARE"] = {0x01, 0x00};
    return module;
}

}  // namespace

const platform::ResourceModule& ProgramResources() {
    // A function-local static is built on the first call only; later calls return the same object.
    static const platform::ResourceModule module = BuildResources();
    return module;
}

}  // namespace nuv
