// Dialog templates. Texts in quotes are placeholders where the program sets localised
// texts at run time.
#include "ResourceIds.h"
#include "ShellResources.h"
#include "platform/dialog_template.h"
#include "platform/resource_data.h"
#include "win32/user.h"

namespace nuv::res {

namespace {

using platform::dialog::DialogItemTemplate;
using platform::dialog::DialogTemplate;
using platform::dialog::kButtonClass;
using platform::dialog::kComboBoxClass;
using platform::dialog::kEditClass;
using platform::dialog::kStaticClass;

constexpr DWORD kDialogStyle = 0x80C80048;  // popup, caption, system menu, font
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr WORD kNoId = 0xFFFF;
// Controls end 134 units across, so that they stay on the 240-pixel screen also with a
// dialog font wider than the device's.
constexpr short kWidth = 127;

DialogTemplate Dialog(short cx, short cy, std::vector<DialogItemTemplate> items) {
    DialogTemplate dialog;
    dialog.style = kDialogStyle;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.title = u"Dialog";
    dialog.pointSize = 8;
    dialog.fontFace = u"MS Shell Dlg";
    dialog.items = std::move(items);
    return dialog;
}

// The preference pages and the About box.
DialogTemplate Page(std::vector<DialogItemTemplate> items) {
    return Dialog(156, 177, std::move(items));
}

DialogItemTemplate Text(WORD id, std::u16string text, short x, short y, short cx, short cy,
                        DWORD style = SS_LEFT) {
    return {kStaticClass, std::move(text), 0, id, kChild | style, 0, x, y, cx, cy};
}

DialogItemTemplate CheckBox(WORD id, std::u16string text, short y, short cy = 12, DWORD extra = 0) {
    return {kButtonClass,
            std::move(text),
            0,
            id,
            kChild | BS_AUTOCHECKBOX | WS_TABSTOP | extra,
            0,
            7,
            y,
            kWidth,
            cy};
}

DialogItemTemplate Radio(WORD id, std::u16string text, short y, DWORD extra = 0) {
    return {kButtonClass,
            std::move(text),
            0,
            id,
            kChild | BS_AUTORADIOBUTTON | extra,
            0,
            7,
            y,
            kWidth,
            12};
}

DialogItemTemplate DropDownList(WORD id, short x, short y, short cx, bool sorted) {
    return {kComboBoxClass,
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

void Add(platform::ResourceModule& module, UINT id, const DialogTemplate& dialog) {
    platform::menu::AddResourceData(module, platform::menu::kDialogResourceType, id,
                                    platform::dialog::EncodeDialogTemplate(dialog));
}

}  // namespace

void AddDialogs(platform::ResourceModule& module) {
    // Smileys.
    Add(module, kSmileyPageDialog,
        Page({Radio(kAnimatedSmileysRadio, u"Animated smilies", 7, WS_GROUP | WS_TABSTOP),
              Radio(kStaticSmileysRadio, u"Simple smilies", 22),
              Radio(kTextSmileysRadio, u"Text smilies", 37),
              Text(kPageNote, u"Changes take effect after restart.", 7, 57, kWidth, 30)}));

    // Conversation window and history viewer: empty, filled at run time.
    Add(module, kChatDialog, Dialog(113, 116, {}));

    // History; the second check box has room for three lines of a longer language.
    Add(module, kHistoryPageDialog,
        Page({CheckBox(kSaveHistoryCheck, u"Save message history", 7),
              CheckBox(kSaveUnlistedHistoryCheck,
                       u"Save message history from user not in my contact list", 23, 30)}));

    // Sound.
    Add(module, kSoundPageDialog, Page({CheckBox(kPlaySoundCheck, u"Play sound", 7)}));

    // Language.
    Add(module, kLanguagePageDialog,
        Page({DropDownList(kLanguageList, 7, 7, kWidth, true),
              Text(kPageNote, u"Static", 7, 27, kWidth, 30)}));

    // Font: face and size lists and a sample of the chosen font.
    Add(module, kFontPageDialog,
        Page({Text(kFontFaceLabel, u"Font:", 7, 9, 36, 10),
              DropDownList(kFontFaceList, 45, 7, 89, true), Text(kNoId, u"Size:", 7, 27, 36, 10),
              DropDownList(kFontSizeList, 45, 25, 50, false),
              Text(kFontSample, u"AaBbCcXxYyZz", 7, 47, kWidth, 40, SS_CENTER)}));

    // About: the program icon, the build line and a second line.
    DialogTemplate about =
        Page({{kStaticClass, u"", kProgramIcon, kNoId, kChild | SS_ICON, 0, 7, 7, 21, 20},
              Text(kNoId, u"NUV PDA Build 1020", 34, 9, 100, 10),
              Text(kAboutLine, u"ICQ messenger for the handheld", 34, 22, 100, 20)});
    about.title = u"About";
    Add(module, kAboutDialog, about);

    // The search line: what to look for, and the line to type it in.
    Add(module, kFindDialog,
        Page({Text(kFindPromptLabel, u"Find:", 7, 7, kWidth, 20),
              {kEditClass, u"", 0, kFindEdit, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0,
               7, 30, kWidth, 13}}));

    // Sending.
    Add(module, kSendingPageDialog,
        Page({CheckBox(kSendByEnterCheck, u"Send by Enter", 7),
              {kButtonClass, u"Double Enter", 0, kDoubleEnterCheck,
               kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 0, 17, 22, kWidth - 10, 12}}));

    // Messages: what a conversation shows besides the sender and the text.
    Add(module, kMessagesPageDialog,
        Page({CheckBox(kShowDeliveryMarksCheck, u"Show delivery marks", 7),
              CheckBox(kMarkWaitingConversationsCheck, u"Mark conversations that wait", 23),
              CheckBox(kSendTypingCheck, u"Let others see when I type", 39),
              CheckBox(kShowMessageTimesCheck, u"Show message times", 55)}));
}

}  // namespace nuv::res
