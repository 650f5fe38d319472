// Menus and menu-bar records. Every text here is a placeholder: the program sets the
// localised texts at run time.
#include "ShellResources.h"
#include "menu/menu_bar_record.h"
#include "menu/menu_template.h"
#include "menu/resource_data.h"
#include "win32/commctrl.h"

namespace nuv::res {

namespace {

using platform::menu::Item;
using platform::menu::kNoImage;
using platform::menu::kNoPopup;
using platform::menu::MenuBarButton;
using platform::menu::MenuBarRecord;
using platform::menu::MenuTemplateItem;
using platform::menu::Popup;
using platform::menu::Separator;

// Soft-key label strings of the menu-bar records.
enum LabelString : WORD {
    kMenuLabel = 3,
    kSendLabel = 4,
    kChatMenuLabel = 5,
    kBackLabel = 6,
    kSelectLabel = 7,
    kOkLabel = 8,
};

constexpr WORD kEnabled = TBSTATE_ENABLED;
constexpr WORD kPlainKey = TBSTYLE_AUTOSIZE;
constexpr WORD kDropDownKey = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;

MenuBarButton PlainKey(WORD command, WORD label) {
    return {kNoImage, command, kEnabled, kPlainKey, label, 0, kNoPopup};
}

MenuBarButton DropDownKey(WORD command, WORD label, WORD popup) {
    return {kNoImage, command, kEnabled, kDropDownKey, label, 0, popup};
}

MenuTemplateItem MainPopup() {
    return Popup(u"Menu", {Separator(), Item(u"Show groups", 32784),
                           Item(u"Hide offline contacts", 32785), Item(u"Settings", 32796),
                           Item(u"About", 32802), Separator(), Item(u"Exit", 32786)});
}

void AddMenu(platform::ResourceModule& module, UINT id, const std::vector<MenuTemplateItem>& menu) {
    platform::menu::AddResourceData(module, platform::menu::kMenuResourceType, id,
                                    platform::menu::EncodeMenuTemplate(menu));
}

void AddMenuBar(platform::ResourceModule& module, UINT id, const MenuBarRecord& record) {
    platform::menu::AddResourceData(module, platform::menu::kRcDataResourceType, id,
                                    platform::menu::EncodeMenuBarRecord(record));
}

}  // namespace

void AddMenus(platform::ResourceModule& module) {
    module.strings[kMenuLabel] = u"Menu";
    module.strings[kSendLabel] = u"Send";
    module.strings[kChatMenuLabel] = u"Menu";
    module.strings[kBackLabel] = u"Back";
    module.strings[kSelectLabel] = u"Select";
    module.strings[kOkLabel] = u"OK";

    // Main window: the main popup alone, or with the selected row's menu.
    const MenuBarButton mainKey = DropDownKey(139, kMenuLabel, 0);
    AddMenu(module, 101, {MainPopup()});
    AddMenuBar(module, 101, {101, {mainKey}});
    AddMenu(module, 131, {MainPopup(), Popup(u"Row", {Separator()})});
    AddMenuBar(module, 131, {131, {mainKey, DropDownKey(32783, kMenuLabel, 1)}});

    // Preference pages: OK and Back.
    AddMenu(module, 103, {Item(u"OK", 40001), Item(u"Back", 40005)});
    AddMenuBar(module, 103, {103, {PlainKey(40001, kOkLabel), PlainKey(40005, kBackLabel)}});

    // Conversation window: Send and its menu; the smiley picker: Back and Select.
    AddMenu(module, 132,
            {Item(u"Send", 32787), Popup(u"Menu", {Item(u"Smile", 32794), Item(u"History", 32805),
                                                   Item(u"Back", 32790), Item(u"Close", 32800)})});
    AddMenuBar(module, 132,
               {132, {PlainKey(32787, kSendLabel), DropDownKey(32781, kChatMenuLabel, 1)}});
    AddMenu(module, 133, {Item(u"Back", 32790), Item(u"Select", 32792)});
    AddMenuBar(module, 133, {133, {PlainKey(32790, kBackLabel), PlainKey(32792, kSelectLabel)}});

    // About box and history viewer: Back alone.
    AddMenu(module, 134, {Item(u"Back", 32790)});
    AddMenuBar(module, 134, {134, {PlainKey(32790, kBackLabel)}});
}

}  // namespace nuv::res
