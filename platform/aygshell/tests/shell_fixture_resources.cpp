/*
 * Builds the resource module that the shell tests load, and builds it only once. The module holds
 * key label strings, a two-size icon, four menu bars and two dialog templates. Each bar is stored
 * twice under one id: its menu template as a MENU resource and its key record as RCDATA, where a
 * key's popup index selects a top-level item of that menu. The small helpers fill in key, item and
 * dialog records, Build assembles them, and ShellResources keeps the result for every later
 * caller.
 */
#include "shell_fixture_resources.h"

#include <vector>

#include "platform/dialog_template.h"
#include "platform/menu_bar_record.h"
#include "platform/menu_template.h"
#include "platform/resource_data.h"
#include "win32/commctrl.h"
#include "win32/user.h"

namespace platform::aygshell::fixture {

namespace {

using dialog::DialogItemTemplate;
using dialog::DialogTemplate;
using menu::Item;
using menu::MenuBarButton;
using menu::MenuTemplateItem;
using menu::Popup;
using menu::Separator;

// These are string ids for key labels. PlainKey takes any of them, while DropDownKey always uses
// kMenuLabel.
enum LabelString : WORD { kMenuLabel = 3, kBackLabel = 6, kOkLabel = 8 };

// This is the id given to static texts that no test looks up.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

MenuBarButton PlainKey(WORD command, WORD label) {
    // The key has no image and no popup, so pressing it sends command.
    return {menu::kNoImage, command, TBSTATE_ENABLED, TBSTYLE_AUTOSIZE, label, 0, menu::kNoPopup};
}

// popup is the index of a top-level item in the bar's menu template. For example, 0 is the first
// popup.
MenuBarButton DropDownKey(WORD command, WORD popup) {
    return {menu::kNoImage,
            command,
            TBSTATE_ENABLED,
            TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE,
            kMenuLabel,
            0,
            popup};
}

MenuTemplateItem MainPopup() {
    return Popup(u"Menu",
                 {Separator(), Item(u"Show groups", kShowGroups),
                  Item(u"Hide offline contacts", kHideOffline), Item(u"Settings", kSettings),
                  Item(u"About", kAbout), Separator(), Item(u"Exit", kExit)});
}

void AddBar(ResourceModule& module, UINT id, const std::vector<MenuTemplateItem>& menu,
            std::vector<MenuBarButton> keys) {
    menu::AddResourceData(module, menu::kMenuResourceType, id, menu::EncodeMenuTemplate(menu));
    menu::AddResourceData(module, menu::kRcDataResourceType, id,
                          menu::EncodeMenuBarRecord({static_cast<WORD>(id), std::move(keys)}));
}

DialogTemplate Page(std::vector<DialogItemTemplate> items) {
    DialogTemplate page;
    page.style = 0x80C80048;  // popup, caption, system menu, font
    // Size is in dialog units. The 8-point font set below fixes how MapDialogRect converts them to
    // pixels.
    page.cx = 156;
    page.cy = 177;
    page.title = u"Dialog";
    page.pointSize = 8;
    page.fontFace = u"MS Shell Dlg";
    page.items = std::move(items);
    return page;
}

DialogItemTemplate Text(WORD id, std::u16string text, short x, short y, short cx, short cy,
                        DWORD style = SS_LEFT) {
    return {dialog::kStaticClass, std::move(text), 0, id, kChild | style, 0, x, y, cx, cy};
}

// The fixed height of 90 units is a combo box's height including its dropped-down list.
DialogItemTemplate DropDownList(WORD id, short x, short y, short cx, bool sorted) {
    return {dialog::kComboBoxClass,
            u"",
            0,
            id,
            kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | (sorted ? CBS_SORT : 0),
            0,
            x,
            y,
            cx,
            90};
}

void AddDialog(ResourceModule& module, UINT id, const DialogTemplate& dialog) {
    menu::AddResourceData(module, menu::kDialogResourceType, id,
                          dialog::EncodeDialogTemplate(dialog));
}

// A plain square in the two sizes the screens use.
std::vector<Image> SquareIcon() {
    std::vector<Image> sizes;
    for (int size : {16, 32}) {
        Image image{size, size, {}};
        // Every pixel gets the same opaque colour, which is 256 pixels at size 16 and 1024 at size
        // 32.
        image.argb.assign(static_cast<std::size_t>(size * size), 0xFF2F7FE0);
        sizes.push_back(std::move(image));
    }
    return sizes;
}

ResourceModule Build() {
    ResourceModule module;
    module.strings = {{kMenuLabel, u"Menu"}, {kBackLabel, u"Back"}, {kOkLabel, u"OK"}};
    module.iconGroups[kBoxIcon] = SquareIcon();

    // Only the one-key bar and the two-key bar open popups. The two-key bar's second key opens
    // "Row", which holds only a separator. The plain bars send their keys' commands directly.
    AddBar(module, kOneKeyBar, {MainPopup()}, {DropDownKey(kMainKey, 0)});
    AddBar(module, kTwoKeyBar, {MainPopup(), Popup(u"Row", {Separator()})},
           {DropDownKey(kMainKey, 0), DropDownKey(kSecondKey, 1)});
    AddBar(module, kOkBackBar, {Item(u"OK", kOk), Item(u"Back", kPageBack)},
           {PlainKey(kOk, kOkLabel), PlainKey(kPageBack, kBackLabel)});
    AddBar(module, kBackBar, {Item(u"Back", kBack)}, {PlainKey(kBack, kBackLabel)});

    AddDialog(
        module, kFontPage,
        Page({Text(kFontLabel, u"Font:", 7, 9, 36, 10), DropDownList(kFaceList, 45, 7, 89, true),
              Text(kNoId, u"Size:", 7, 27, 36, 10), DropDownList(kSizeList, 45, 25, 50, false),
              Text(kSample, u"AaBbCcXxYyZz", 7, 47, 127, 40, SS_CENTER)}));
    // The icon control carries kBoxIcon in the slot that Text leaves at 0. The title is replaced
    // after Page sets "Dialog".
    DialogTemplate about =
        Page({{dialog::kStaticClass, u"", kBoxIcon, kNoId, kChild | SS_ICON, 0, 7, 7, 21, 20},
              Text(kNoId, u"NUV PDA Build 1020", 34, 9, 100, 10),
              Text(kNoId, u"ICQ messenger for the handheld", 34, 22, 100, 20)});
    about.title = u"About";
    AddDialog(module, kAboutBox, about);
    return module;
}

}  // namespace

const ResourceModule& ShellResources() {
    // As a function-local static, the module is built on the first call, and every later call
    // returns the same object.
    static const ResourceModule module = Build();
    return module;
}

}  // namespace platform::aygshell::fixture
