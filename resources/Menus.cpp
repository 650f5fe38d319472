// Menus and menu-bar records. Every text here is a placeholder: the program sets the
// localised texts at run time.
#include "CommandIds.h"
#include "ResourceIds.h"
#include "ShellResources.h"
#include "platform/menu_bar_record.h"
#include "platform/menu_template.h"
#include "platform/resource_data.h"
#include "win32/commctrl.h"
#include "win32/user.h"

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
    // These values are keys into module.strings, which AddMenus fills first. Each menu-bar button
    // names one of them as its label, and the shell test checks that every such id is present.
    kMenuLabel = 3,
    kSendLabel = 4,
    kChatMenuLabel = 5,
    kBackLabel = 6,
    kSelectLabel = 7,
    kOkLabel = 8,
    kToolsLabel = 9,
    kFindLabel = 10,
    kCancelLabel = 11,
};

// Every key starts enabled. The state and style values are the common-controls toolbar flags.
constexpr WORD kEnabled = TBSTATE_ENABLED;
constexpr WORD kPlainKey = TBSTYLE_AUTOSIZE;
// The drop-down style marks a key that opens one of the menu's popups rather than sending its
// command at once.
constexpr WORD kDropDownKey = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;

// A key that sends its command directly. kNoPopup tells that no popup of the menu belongs to it.
MenuBarButton PlainKey(WORD command, WORD label) {
    return {kNoImage, command, kEnabled, kPlainKey, label, 0, kNoPopup};
}

// popup is the index of a top-level item in the menu stored under the same id. In kChatMenuBar, 1
// picks the "Menu" popup, because item 0 is the plain Send item.
MenuBarButton DropDownKey(WORD command, WORD label, WORD popup) {
    return {kNoImage, command, kEnabled, kDropDownKey, label, 0, popup};
}

// A function rather than a constant, so both main-window menus build their own copy. The shell
// test reads its item ids in exactly this order, separators included.
MenuTemplateItem MainPopup() {
    return Popup(u"Menu", {Separator(), Item(u"Show groups", kShowGroupsCommand),
                           Item(u"Hide offline contacts", kHideOfflineCommand),
                           Item(u"Search history", kSearchAllHistoriesCommand),
                           Item(u"Settings", kSettingsCommand), Item(u"About", kAboutCommand),
                           Separator(), Item(u"Exit", kExitCommand)});
}

// Menus are stored under the menu resource type and menu-bar records under the RCDATA type, each
// bar using one id for both, so a bar's record and its menu are found by the same number.
void AddMenu(platform::ResourceModule& module, UINT id, const std::vector<MenuTemplateItem>& menu) {
    platform::menu::AddResourceData(module, platform::menu::kMenuResourceType, id,
                                    platform::menu::EncodeMenuTemplate(menu));
}

void AddMenuBar(platform::ResourceModule& module, UINT id, const MenuBarRecord& record) {
    platform::menu::AddResourceData(module, platform::menu::kRcDataResourceType, id,
                                    platform::menu::EncodeMenuBarRecord(record));
}

}  // namespace

// Label strings go in before any record that refers to them. Each bar then gets a menu and a
// record under one id, and the record repeats that id as its menu id.
void AddMenus(platform::ResourceModule& module) {
    module.strings[kMenuLabel] = u"Menu";
    module.strings[kSendLabel] = u"Send";
    module.strings[kChatMenuLabel] = u"Menu";
    module.strings[kBackLabel] = u"Back";
    module.strings[kSelectLabel] = u"Select";
    module.strings[kOkLabel] = u"OK";
    module.strings[kToolsLabel] = u"Tools";
    module.strings[kFindLabel] = u"Find";
    module.strings[kCancelLabel] = u"Cancel";

    // Main window: the main popup alone, or with the selected row's menu.
    const MenuBarButton mainKey = DropDownKey(kMainMenuSoftKey, kMenuLabel, 0);
    // The one-key bar's key has popup 0, the main popup, which is the only item of its menu.
    AddMenu(module, kOneSoftKeyMenuBar, {MainPopup()});
    AddMenuBar(module, kOneSoftKeyMenuBar, {kOneSoftKeyMenuBar, {mainKey}});
    // The two-key bar adds a second popup that holds just a separator. Both keys use the "Menu"
    // label, and the second key opens popup 1.
    AddMenu(module, kTwoSoftKeyMenuBar, {MainPopup(), Popup(u"Row", {Separator()})});
    AddMenuBar(module, kTwoSoftKeyMenuBar,
               {kTwoSoftKeyMenuBar, {mainKey, DropDownKey(kRowMenuSoftKey, kMenuLabel, 1)}});

    // Preference pages: OK and Back.
    AddMenu(module, kPreferencePageMenuBar,
            {Item(u"OK", kPageOkCommand), Item(u"Back", kPageBackCommand)});
    // Plain keys only, so both commands reach the page without a popup. The menu still lists them
    // as items under the same id.
    AddMenuBar(module, kPreferencePageMenuBar,
               {kPreferencePageMenuBar,
                {PlainKey(kPageOkCommand, kOkLabel), PlainKey(kPageBackCommand, kBackLabel)}});

    // Conversation window: Send and its menu; the smiley picker: Back and Select.
    AddMenu(module, kChatMenuBar,
            {Item(u"Send", kSendCommand),
             Popup(u"Menu", {Item(u"Smile", kSmileCommand), Item(u"History", kChatHistoryCommand),
                             Item(u"Back", kBackCommand), Item(u"Close", kCloseChatCommand)})});
    // Send is a plain key; the second key opens popup 1, the conversation menu.
    AddMenuBar(
        module, kChatMenuBar,
        {kChatMenuBar,
         {PlainKey(kSendCommand, kSendLabel), DropDownKey(kChatMenuSoftKey, kChatMenuLabel, 1)}});
    AddMenu(module, kSmileyPickerMenuBar,
            {Item(u"Back", kBackCommand), Item(u"Select", kSelectSmileyCommand)});
    // Both picker keys are plain; Back shares kBackCommand with the other bars.
    AddMenuBar(
        module, kSmileyPickerMenuBar,
        {kSmileyPickerMenuBar,
         {PlainKey(kBackCommand, kBackLabel), PlainKey(kSelectSmileyCommand, kSelectLabel)}});

    // History viewer: Back and its tools.
    AddMenu(module, kHistoryMenuBar,
            {Item(u"Back", kBackCommand),
             Popup(u"Tools", {Item(u"Find", kFindCommand), Item(u"Older match", kFindOlderCommand),
                              Item(u"Newer match", kFindNewerCommand), Separator(),
                              Item(u"Export", kExportHistoryCommand),
                              Item(u"Export all", kExportAllHistoriesCommand), Separator(),
                              Item(u"Remove history", kRemoveHistoryCommand)})});
    // Tools is the menu's item 1, so its key opens popup 1.
    AddMenuBar(
        module, kHistoryMenuBar,
        {kHistoryMenuBar,
         {PlainKey(kBackCommand, kBackLabel), DropDownKey(kHistoryToolsSoftKey, kToolsLabel, 1)}});
    // The search line: Find and Cancel.
    AddMenu(module, kFindMenuBar, {Item(u"Find", IDOK), Item(u"Cancel", IDCANCEL)});
    // These keys send the standard dialog ids IDOK and IDCANCEL rather than program commands.
    AddMenuBar(module, kFindMenuBar,
               {kFindMenuBar, {PlainKey(IDOK, kFindLabel), PlainKey(IDCANCEL, kCancelLabel)}});

    // About box and history search results: Back alone.
    AddMenu(module, kBackMenuBar, {Item(u"Back", kBackCommand)});
    // One plain key, so the record holds a single button and no popup.
    AddMenuBar(module, kBackMenuBar, {kBackMenuBar, {PlainKey(kBackCommand, kBackLabel)}});
}

}  // namespace nuv::res
