// The binary resource forms: what is encoded decodes to the same tree, and damaged data is
// refused instead of read past its end.
#include <gtest/gtest.h>

#include "platform/menu_bar_record.h"
#include "platform/menu_template.h"

namespace platform::menu {
namespace {

TEST(MenuTemplateTest, NestedPopupsSurviveEncoding) {
    const std::vector<MenuTemplateItem> menu = {
        Popup(u"Main", {Separator(), Item(u"Groups", 32784),
                        Popup(u"More", {Item(u"Deep", 7), Separator()}), Item(u"Exit", 32786)}),
        Popup(u"Row", {Separator()}),
    };
    const std::vector<BYTE> bytes = EncodeMenuTemplate(menu);
    auto decoded = DecodeMenuTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    const MenuTemplateItem& main = (*decoded)[0];
    EXPECT_EQ(main.text, u"Main");
    ASSERT_EQ(main.popup.size(), 4u);
    EXPECT_TRUE(main.popup[0].flags & MF_SEPARATOR);
    EXPECT_EQ(main.popup[1].text, u"Groups");
    EXPECT_EQ(main.popup[1].id, 32784u);
    ASSERT_EQ(main.popup[2].popup.size(), 2u);
    EXPECT_EQ(main.popup[2].popup[0].id, 7u);
    EXPECT_EQ(main.popup[3].id, 32786u);
    EXPECT_EQ((*decoded)[1].popup.size(), 1u);
}

TEST(MenuTemplateTest, EndFlagMarksTheLastItemOfEachLevelOnly) {
    const std::vector<BYTE> bytes = EncodeMenuTemplate({Item(u"A", 1), Item(u"B", 2)});
    // header (4 bytes), then flags of "A" (no MF_END) and later flags of "B" (MF_END).
    EXPECT_EQ(bytes[4] & MF_END, 0);
    EXPECT_EQ(bytes[4 + 2 + 2 + 4] & MF_END, MF_END);
}

TEST(MenuTemplateTest, EveryTruncationIsRefused) {
    const std::vector<BYTE> bytes =
        EncodeMenuTemplate({Popup(u"P", {Item(u"Item", 5), Separator()})});
    EXPECT_FALSE(DecodeMenuTemplate(bytes.data(), 3));
    // A bare header is an empty menu; anything cut inside the items is refused.
    for (std::size_t size = 5; size < bytes.size(); ++size) {
        EXPECT_FALSE(DecodeMenuTemplate(bytes.data(), size)) << "size " << size;
    }
}

TEST(MenuBarRecordTest, WordsAreLaidOutAsTheDeviceReadsThem) {
    MenuBarRecord record{101, {{kNoImage, 139, 0x04, 0x18, 3, 0, 0}}};
    const std::vector<BYTE> bytes = EncodeMenuBarRecord(record);
    const std::vector<BYTE> expected = {101, 0,    1, 0, 0xFE, 0xFF, 139, 0, 4,
                                        0,   0x18, 0, 3, 0,    0,    0,   0, 0};
    EXPECT_EQ(bytes, expected);
    auto decoded = DecodeMenuBarRecord(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->menuId, 101);
    ASSERT_EQ(decoded->buttons.size(), 1u);
    EXPECT_EQ(decoded->buttons[0].command, 139);
    EXPECT_EQ(decoded->buttons[0].popupIndex, 0);
    EXPECT_FALSE(DecodeMenuBarRecord(bytes.data(), bytes.size() - 2));
}

}  // namespace
}  // namespace platform::menu
