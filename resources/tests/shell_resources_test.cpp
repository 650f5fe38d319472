// The program's menus, menu-bar records and dialog templates decode to what the program's
// windows ask for by id.
#include <gtest/gtest.h>

#include <vector>

#include "CommandIds.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "platform/dialog_template.h"
#include "platform/menu_bar_record.h"
#include "platform/menu_template.h"
#include "platform/resource_data.h"
#include "win32/user.h"

namespace nuv {
namespace {

using platform::menu::NumericResourceKey;

// Menus, records and dialog templates sit in custom under numeric keys, by type and then by id.
// at() throws if either key is missing, which fails the test.
const std::vector<BYTE>& Data(UINT type, UINT id) {
    const auto& custom = nuv::ProgramResources().custom;
    return custom.at(NumericResourceKey(type)).at(NumericResourceKey(id));
}

// One expected bar: the command of each key in order, and each key's popup index, with kNoPopup
// for plain keys.
struct BarCase {
    UINT id;
    std::vector<WORD> commands;
    std::vector<WORD> popups;
};

TEST(ShellResourcesTest, MenuBarRecordsNameTheirMenuAndKeys) {
    const WORD none = platform::menu::kNoPopup;
    // Each popup index must equal the position of that popup among the top-level items of the menu
    // stored under the bar's id.
    for (const BarCase& bar :
         {BarCase{kOneSoftKeyMenuBar, {kMainMenuSoftKey}, {0}},
          BarCase{kTwoSoftKeyMenuBar, {kMainMenuSoftKey, kRowMenuSoftKey}, {0, 1}},
          BarCase{kPreferencePageMenuBar, {kPageOkCommand, kPageBackCommand}, {none, none}},
          BarCase{kChatMenuBar, {kSendCommand, kChatMenuSoftKey}, {none, 1}},
          BarCase{kSmileyPickerMenuBar, {kBackCommand, kSelectSmileyCommand}, {none, none}},
          BarCase{kBackMenuBar, {kBackCommand}, {none}},
          BarCase{kHistoryMenuBar, {kBackCommand, kHistoryToolsSoftKey}, {none, 1}},
          BarCase{kFindMenuBar, {WORD{IDOK}, WORD{IDCANCEL}}, {none, none}}}) {
        const std::vector<BYTE>& bytes = Data(platform::menu::kRcDataResourceType, bar.id);
        const auto record = platform::menu::DecodeMenuBarRecord(bytes.data(), bytes.size());
        // Stops at a record that does not decode, since the checks below read through it.
        ASSERT_TRUE(record) << bar.id;
        // The record must name its own id as its menu id.
        EXPECT_EQ(record->menuId, bar.id);
        std::vector<WORD> commands;
        std::vector<WORD> popups;
        for (const auto& button : record->buttons) {
            commands.push_back(button.command);
            popups.push_back(button.popupIndex);
            EXPECT_EQ(button.image, platform::menu::kNoImage);
            // Every label id must be a key of the module's strings.
            EXPECT_TRUE(nuv::ProgramResources().strings.count(button.stringId)) << bar.id;
        }
        EXPECT_EQ(commands, bar.commands) << bar.id;
        EXPECT_EQ(popups, bar.popups) << bar.id;
        const std::vector<BYTE>& menu = Data(platform::menu::kMenuResourceType, bar.id);
        // The menu stored under the same id must decode as well.
        EXPECT_TRUE(platform::menu::DecodeMenuTemplate(menu.data(), menu.size())) << bar.id;
    }
}

TEST(ShellResourcesTest, MainPopupHoldsTheFixedCommands) {
    // Reads the two-key bar's menu. It has two top-level popups: the main one and the one that
    // holds only a separator.
    const std::vector<BYTE>& bytes = Data(platform::menu::kMenuResourceType, kTwoSoftKeyMenuBar);
    const auto menu = platform::menu::DecodeMenuTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 2u);
    std::vector<UINT> ids;
    for (const auto& item : (*menu)[0].popup) {
        // Separators are recorded as 0, so only the commands' ids are compared.
        ids.push_back(item.flags & MF_SEPARATOR ? 0 : item.id);
    }
    EXPECT_EQ(ids, (std::vector<UINT>{0, kShowGroupsCommand, kHideOfflineCommand,
                                      kSearchAllHistoriesCommand, kSettingsCommand, kAboutCommand,
                                      0, kExitCommand}));
    ASSERT_EQ((*menu)[1].popup.size(), 1u);
    EXPECT_TRUE((*menu)[1].popup[0].flags & MF_SEPARATOR);
}

// The control ids of one dialog in template order, with 0xFFFF for controls that have no id.
struct DialogCase {
    UINT id;
    std::vector<WORD> controls;
};

TEST(ShellResourcesTest, DialogTemplatesHaveTheirControls) {
    for (const DialogCase& dialog :
         {DialogCase{kSmileyPageDialog,
                     {kAnimatedSmileysRadio, kStaticSmileysRadio, kTextSmileysRadio, kPageNote}},
          DialogCase{kChatDialog, {}},
          DialogCase{kHistoryPageDialog, {kSaveHistoryCheck, kSaveUnlistedHistoryCheck}},
          DialogCase{kSoundPageDialog, {kPlaySoundCheck}},
          DialogCase{kLanguagePageDialog, {kLanguageList, kPageNote}},
          DialogCase{kFontPageDialog,
                     {kFontFaceLabel, kFontFaceList, 0xFFFF, kFontSizeList, kFontSample}},
          DialogCase{kAboutDialog, {0xFFFF, 0xFFFF, kAboutLine}},
          DialogCase{kSendingPageDialog, {kSendByEnterCheck, kDoubleEnterCheck}},
          DialogCase{kFindDialog, {kFindPromptLabel, kFindEdit}},
          DialogCase{kMessagesPageDialog,
                     {kShowDeliveryMarksCheck, kMarkWaitingConversationsCheck, kSendTypingCheck,
                      kShowMessageTimesCheck}}}) {
        // A missing dialog id makes at() throw.
        const std::vector<BYTE>& bytes = Data(platform::menu::kDialogResourceType, dialog.id);
        const auto decoded = platform::dialog::DecodeDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded) << dialog.id;
        EXPECT_EQ(decoded->fontFace, u"MS Shell Dlg");
        EXPECT_EQ(decoded->pointSize, 8);
        std::vector<WORD> ids;
        for (const auto& item : decoded->items) {
            ids.push_back(item.id);
            // Each control must end by 134 units. A check box at x 7 with width 127 ends at
            // exactly 134, and the face list at 45 with width 89 also ends at 134.
            EXPECT_LE(item.x + item.cx, 134) << dialog.id;
        }
        EXPECT_EQ(ids, dialog.controls) << dialog.id;
        // The chat dialog is the only template that is not a page, so its size is checked apart
        // from the pages. Its style is checked only here.
        if (dialog.id == kChatDialog) {
            EXPECT_EQ(decoded->style, 0x80C80048u);
            EXPECT_EQ(decoded->cx, 113);
            EXPECT_EQ(decoded->cy, 116);
        } else {
            // Every other template is built as a page, 156 by 177.
            EXPECT_EQ(decoded->cx, 156);
            EXPECT_EQ(decoded->cy, 177);
        }
    }
}

TEST(ShellResourcesTest, FontPageListsSortFacesButNotSizes) {
    const std::vector<BYTE>& bytes = Data(platform::menu::kDialogResourceType, kFontPageDialog);
    const auto page = platform::dialog::DecodeDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(page);
    // The font page's items are face label, face list, size label, size list and sample, so items
    // 1 and 3 are the two lists.
    EXPECT_TRUE(page->items[1].style & CBS_SORT);
    EXPECT_FALSE(page->items[3].style & CBS_SORT);
    EXPECT_EQ(page->items[1].className, platform::dialog::kComboBoxClass);
}

TEST(ShellResourcesTest, IconsComeInBothSizesAndTheArrowsBitmapIsTwentySquare) {
    const auto& module = nuv::ProgramResources();
    for (UINT id : {kProgramIcon, kGroupExpandedIcon, kGroupCollapsedIcon, kUnreadMessageIcon}) {
        const auto& sizes = module.iconGroups.at(id);
        // Index 0 must be the 16-pixel image and index 1 the 32-pixel one, for each icon group.
        ASSERT_EQ(sizes.size(), 2u) << id;
        EXPECT_EQ(sizes[0].width, 16);
        EXPECT_EQ(sizes[1].width, 32);
    }
    // The arrows bitmap is stored under its own id as a single 20x20 image.
    EXPECT_EQ(module.bitmaps.at(kArrowsBitmap).width, 20);
    EXPECT_EQ(module.bitmaps.at(kArrowsBitmap).height, 20);
    EXPECT_EQ(module.custom.at(u"CEUX").at(u"HI_RES_AWARE"), (std::vector<BYTE>{1, 0}));
}

}  // namespace
}  // namespace nuv
