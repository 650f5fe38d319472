/*
 * Builds the library's dialog and menu-bar resources in memory and registers them as one module.
 * MakeModule encodes each dialog through Dialog, Label and Edit, which fix the shared frame, font
 * and control heights. It adds the OK and Cancel soft keys as both a menu template and a menu-bar
 * record under one id. LibraryInstance registers the result once and hands back the module handle
 * that the dialogs pass to DialogBoxParamW.
 */
#include "account/library_resources.h"

#include "platform/dialog_template.h"
#include "platform/menu_bar_record.h"
#include "platform/menu_template.h"
#include "platform/resource_data.h"
#include "win32/commctrl.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

using platform::dialog::DialogItemTemplate;
using platform::dialog::DialogTemplate;

// A popup with a caption and system menu; DS_SETFONT makes the template carry the font named in
// Dialog.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEditStyle = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// String ids in the module, named by the menu-bar record as the labels of its two buttons.
constexpr WORD kOkLabel = 300;
constexpr WORD kCancelLabel = 301;
// The texts here are placeholders: the dialogs take theirs from the language files.
// Every control ends 134 units across, inside the 240-pixel screen.
constexpr short kWidth = 127;

DialogTemplate Dialog(std::u16string title, std::vector<DialogItemTemplate> items) {
    DialogTemplate dialog;
    dialog.style = kDialogStyle;
    // Every dialog shares one frame in dialog units, 156 by 177, in 8-point MS Shell Dlg.
    dialog.cx = 156;
    dialog.cy = 177;
    dialog.title = std::move(title);
    dialog.pointSize = 8;
    dialog.fontFace = u"MS Shell Dlg";
    dialog.items = std::move(items);
    return dialog;
}

DialogItemTemplate Label(WORD id, std::u16string text, short x, short y, short cx, short cy = 10) {
    return {
        platform::dialog::kStaticClass, std::move(text), 0, id, kChild | SS_LEFT, 0, x, y, cx, cy};
}

DialogItemTemplate Edit(WORD id, DWORD style, short x, short y, short cx) {
    // Edits are 13 units high, three more than a default label, and always bordered, tab stops and
    // scrolling sideways.
    return {platform::dialog::kEditClass, u"", 0, id, kEditStyle | style, 0, x, y, cx, 13};
}

platform::ResourceModule MakeModule() {
    platform::ResourceModule module;
    module.strings[kOkLabel] = u"OK";
    module.strings[kCancelLabel] = u"Cancel";

    // Each dialog is encoded and stored under its id as dialog resource data.
    const auto addDialog = [&module](UINT id, const DialogTemplate& dialog) {
        platform::menu::AddResourceData(module, platform::menu::kDialogResourceType, id,
                                        platform::dialog::EncodeDialogTemplate(dialog));
    };
    // Rows go label, then its edit 11 units below, then the next label 18 units after the edit;
    // the host edit ends at 95 and the port edit runs from 99 to 134 on the same row.
    addDialog(kAccountDialog,
              Dialog(u"Account", {Label(kUinLabel, u"UIN", 7, 6, kWidth),
                                  Edit(kUinEdit, ES_NUMBER, 7, 17, kWidth),
                                  Label(kPasswordLabel, u"Password", 7, 35, kWidth),
                                  Edit(kPasswordEdit, ES_PASSWORD, 7, 46, kWidth),
                                  Label(kServerLabel, u"Server", 7, 64, kWidth),
                                  Edit(kServerEdit, 0, 7, 75, 88),
                                  Edit(kPortEdit, ES_NUMBER, 99, 75, 35),
                                  {platform::dialog::kButtonClass, u"Remember", 0, kRememberCheck,
                                   kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 94, kWidth, 12}}));
    addDialog(
        kAddContactDialog,
        Dialog(u"Add contact",
               {Label(kUinLabel, u"UIN", 7, 6, kWidth), Edit(kUinEdit, ES_NUMBER, 7, 17, kWidth),
                Label(kNicknameLabel, u"Nickname", 7, 35, kWidth),
                Edit(kNicknameEdit, 0, 7, 46, kWidth), Label(kGroupLabel, u"Group", 7, 64, kWidth),
                Edit(kGroupEdit, 0, 7, 75, kWidth), Label(kReasonLabel, u"Reason", 7, 93, kWidth),
                Edit(kReasonEdit, 0, 7, 104, kWidth)}));
    addDialog(kNameDialog, Dialog(u"Name", {Label(kNicknameLabel, u"Nickname", 7, 6, kWidth),
                                            Edit(kNicknameEdit, 0, 7, 17, kWidth)}));
    addDialog(kAwayTextDialog,
              Dialog(u"Away", {Label(kAwayTextLabel, u"Away message", 7, 6, kWidth),
                               Edit(kAwayTextEdit, 0, 7, 17, kWidth),
                               {platform::dialog::kButtonClass, u"Ask", 0, kAskAwayTextCheck,
                                kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 36, kWidth, 12}}));
    // Six fields, 26 units apart, fill the page of the narrow screen above its soft keys.
    addDialog(
        kDetailsDialog,
        Dialog(u"Details",
               {Label(kNicknameLabel, u"Nickname", 7, 4, kWidth),
                Edit(kNicknameEdit, 0, 7, 14, kWidth),
                Label(kFirstNameLabel, u"First name", 7, 30, kWidth),
                Edit(kFirstNameEdit, 0, 7, 40, kWidth),
                Label(kLastNameLabel, u"Last name", 7, 56, kWidth),
                Edit(kLastNameEdit, 0, 7, 66, kWidth), Label(kEmailLabel, u"E-mail", 7, 82, kWidth),
                Edit(kEmailEdit, 0, 7, 92, kWidth), Label(kCityLabel, u"City", 7, 108, kWidth),
                Edit(kCityEdit, 0, 7, 118, kWidth), Label(kAboutLabel, u"About", 7, 134, kWidth),
                Edit(kAboutEdit, 0, 7, 144, kWidth)}));
    // The prompt label is 20 units high, twice the default.
    addDialog(kPasswordDialog, Dialog(u"ICQ", {Label(kPromptText, u"Password", 7, 7, kWidth, 20),
                                               Edit(kPasswordEdit, ES_PASSWORD, 7, 30, kWidth)}));

    // The same id names both this menu template and the menu-bar record below it.
    platform::menu::AddResourceData(
        module, platform::menu::kMenuResourceType, kOkCancelMenuBar,
        platform::menu::EncodeMenuTemplate(
            {platform::menu::Item(u"OK", IDOK), platform::menu::Item(u"Cancel", IDCANCEL)}));
    const WORD enabled = TBSTATE_ENABLED;
    const WORD plain = TBSTYLE_AUTOSIZE;
    // Each button shows no image, starts enabled, autosizes and opens no popup; its label is a
    // string id added above.
    platform::menu::AddResourceData(
        module, platform::menu::kRcDataResourceType, kOkCancelMenuBar,
        platform::menu::EncodeMenuBarRecord({kOkCancelMenuBar,
                                             {{platform::menu::kNoImage, IDOK, enabled, plain,
                                               kOkLabel, 0, platform::menu::kNoPopup},
                                              {platform::menu::kNoImage, IDCANCEL, enabled, plain,
                                               kCancelLabel, 0, platform::menu::kNoPopup}}}));
    return module;
}

}  // namespace

HINSTANCE LibraryInstance() {
    // As a function-local static, the module is built and registered on the first call only, that
    // initialisation is thread-safe under C++11, and later calls return the same handle.
    static const HINSTANCE instance = platform::RegisterResourceModule(MakeModule());
    return instance;
}

}  // namespace protocol::account
