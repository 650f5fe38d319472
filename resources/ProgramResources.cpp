#include "ProgramResources.h"

#include "ControlsArt.h"
#include "ProgramArt.h"
#include "ShellResources.h"

namespace nuv {

namespace {

platform::ResourceModule BuildResources() {
    platform::ResourceModule module;
    module.strings = {
        {1, u"NUV"},  // main window title
        {2, u"NUV"},  // main window class
    };
    module.iconGroups = {
        {130, res::ProgramIcon()},
        {132, res::GroupExpandedIcon()},
        {133, res::GroupCollapsedIcon()},
        {137, res::UnreadMessageIcon()},
    };
    module.bitmaps[129] = res::ArrowsBitmap();
    res::AddMenus(module);
    res::AddDialogs(module);
    // The program draws for high-density screens itself.
    module.custom[u"CEUX"][u"HI_RES_AWARE"] = {0x01, 0x00};
    return module;
}

}  // namespace

const platform::ResourceModule& ProgramResources() {
    static const platform::ResourceModule module = BuildResources();
    return module;
}

}  // namespace nuv
