// The program's menus, menu-bar records and dialog templates decode to what the program's
// windows ask for by id.
#include <gtest/gtest.h>

#include <vector>

#include "ProgramResources.h"
#include "dialog/dialog_template.h"
#include "menu/menu_bar_record.h"
#include "menu/menu_template.h"
#include "menu/resource_data.h"

namespace {

using platform::menu::NumericResourceKey;

const std::vector<BYTE>& Data(UINT type, UINT id) {
    const auto& custom = nuv::ProgramResources().custom;
    return custom.at(NumericResourceKey(type)).at(NumericResourceKey(id));
}

struct BarCase {
    UINT id;
    std::vector<WORD> commands;
    std::vector<WORD> popups;
};

TEST(ShellResourcesTest, MenuBarRecordsNameTheirMenuAndKeys) {
    const WORD none = platform::menu::kNoPopup;
    for (const BarCase& bar :
         {BarCase{101, {139}, {0}}, BarCase{131, {139, 32783}, {0, 1}},
          BarCase{103, {40001, 40005}, {none, none}}, BarCase{132, {32787, 32781}, {none, 1}},
          BarCase{133, {32790, 32792}, {none, none}}, BarCase{134, {32790}, {none}}}) {
        const std::vector<BYTE>& bytes = Data(platform::menu::kRcDataResourceType, bar.id);
        const auto record = platform::menu::DecodeMenuBarRecord(bytes.data(), bytes.size());
        ASSERT_TRUE(record) << bar.id;
        EXPECT_EQ(record->menuId, bar.id);
        std::vector<WORD> commands;
        std::vector<WORD> popups;
        for (const auto& button : record->buttons) {
            commands.push_back(button.command);
            popups.push_back(button.popupIndex);
            EXPECT_EQ(button.image, platform::menu::kNoImage);
            EXPECT_TRUE(nuv::ProgramResources().strings.count(button.stringId)) << bar.id;
        }
        EXPECT_EQ(commands, bar.commands) << bar.id;
        EXPECT_EQ(popups, bar.popups) << bar.id;
        const std::vector<BYTE>& menu = Data(platform::menu::kMenuResourceType, bar.id);
        EXPECT_TRUE(platform::menu::DecodeMenuTemplate(menu.data(), menu.size())) << bar.id;
    }
}

TEST(ShellResourcesTest, MainPopupHoldsTheFixedCommands) {
    const std::vector<BYTE>& bytes = Data(platform::menu::kMenuResourceType, 131);
    const auto menu = platform::menu::DecodeMenuTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 2u);
    std::vector<UINT> ids;
    for (const auto& item : (*menu)[0].popup) {
        ids.push_back(item.flags & MF_SEPARATOR ? 0 : item.id);
    }
    EXPECT_EQ(ids, (std::vector<UINT>{0, 32784, 32785, 32796, 32802, 0, 32786}));
    ASSERT_EQ((*menu)[1].popup.size(), 1u);
    EXPECT_TRUE((*menu)[1].popup[0].flags & MF_SEPARATOR);
}

struct DialogCase {
    UINT id;
    std::vector<WORD> controls;
};

TEST(ShellResourcesTest, DialogTemplatesHaveTheirControls) {
    for (const DialogCase& dialog :
         {DialogCase{102, {1000, 1001, 1002, 1012}}, DialogCase{107, {}},
          DialogCase{108, {1001, 1002}}, DialogCase{109, {1002}}, DialogCase{110, {1013, 1012}},
          DialogCase{111, {1007, 1005, 0xFFFF, 1006, 1008}},
          DialogCase{112, {0xFFFF, 0xFFFF, 0xFFFF}}, DialogCase{113, {1009, 1010}}}) {
        const std::vector<BYTE>& bytes = Data(platform::menu::kDialogResourceType, dialog.id);
        const auto decoded = platform::dialog::DecodeDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded) << dialog.id;
        EXPECT_EQ(decoded->fontFace, u"MS Shell Dlg");
        EXPECT_EQ(decoded->pointSize, 8);
        std::vector<WORD> ids;
        for (const auto& item : decoded->items) {
            ids.push_back(item.id);
            EXPECT_LE(item.x + item.cx, 134) << dialog.id;
        }
        EXPECT_EQ(ids, dialog.controls) << dialog.id;
        if (dialog.id == 107) {
            EXPECT_EQ(decoded->style, 0x80C80048u);
            EXPECT_EQ(decoded->cx, 113);
            EXPECT_EQ(decoded->cy, 116);
        } else {
            EXPECT_EQ(decoded->cx, 156);
            EXPECT_EQ(decoded->cy, 177);
        }
    }
}

TEST(ShellResourcesTest, FontPageListsSortFacesButNotSizes) {
    const std::vector<BYTE>& bytes = Data(platform::menu::kDialogResourceType, 111);
    const auto page = platform::dialog::DecodeDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->items[1].style & CBS_SORT);
    EXPECT_FALSE(page->items[3].style & CBS_SORT);
    EXPECT_EQ(page->items[1].className, platform::dialog::kComboBoxClass);
}

TEST(ShellResourcesTest, IconsComeInBothSizesAndTheArrowsBitmapIsTwentySquare) {
    const auto& module = nuv::ProgramResources();
    for (UINT id : {130u, 132u, 133u, 137u}) {
        const auto& sizes = module.iconGroups.at(id);
        ASSERT_EQ(sizes.size(), 2u) << id;
        EXPECT_EQ(sizes[0].width, 16);
        EXPECT_EQ(sizes[1].width, 32);
    }
    EXPECT_EQ(module.bitmaps.at(129).width, 20);
    EXPECT_EQ(module.bitmaps.at(129).height, 20);
    EXPECT_EQ(module.custom.at(u"CEUX").at(u"HI_RES_AWARE"), (std::vector<BYTE>{1, 0}));
}

}  // namespace
