// Protocol menus become popups whose callback items are numbered depth-first from the
// menu's first id and keep their callbacks as item data.
#include "ProtocolPopup.h"

#include <gtest/gtest.h>

#include <memory>

#include "CommandIds.h"
#include "win32/windows.h"

namespace nuv {
namespace {

// Two callbacks with different addresses let the test tell which callback an id maps to; their
// return values are never read here.
int First(CREDAzezovev*, CItemInterface*) {
    return 1;
}
int Second(CREDAzezovev*, CItemInterface*) {
    return 2;
}

// A nonzero `checked` is expected to show as MFS_CHECKED on the built item.
CMenuItemInfo Item(const char16_t* caption, ProtocolMenuCallback callback, int checked = 0) {
    CMenuItemInfo item;
    item.caption = caption;
    item.callback = callback;
    item.checked = checked;
    return item;
}

// FALSE makes GetMenuItemInfoW look the item up by command id, reaching into submenus; when the
// lookup fails, the item counts as unchecked.
bool Checked(HMENU menu, UINT command) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    return GetMenuItemInfoW(menu, command, FALSE, &info) && (info.fState & MFS_CHECKED) != 0;
}

TEST(ProtocolPopupTest, NestedCallbackItemsContinueTheParentsNumbering) {
    auto submenu = std::make_shared<CMenuInfo>();
    submenu->items = {Item(u"c", &First), Item(u"d", &Second), Item(u"e", &First)};
    CMenuInfo menu;
    CMenuItemInfo separator;
    separator.separator = 1;
    CMenuItemInfo nested;
    nested.caption = u"more";
    nested.submenu = submenu;
    // The separator and the "more" entry take no id, while the five callback items take ids first
    // through first+4. That leaves nextId at first+5, ready for the next popup.
    menu.items = {Item(u"a", &First, 1), separator, nested, Item(u"b", &Second)};

    constexpr UINT first = kStatusMenuFirstId;
    UINT nextId = first;
    HMENU popup = BuildProtocolPopup(menu, nextId);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(nextId, first + 5);
    // a, then the submenu's c, d, e, then b.
    EXPECT_EQ(MenuItemCallback(popup, first), &First);
    EXPECT_EQ(MenuItemCallback(popup, first + 1), &First);
    EXPECT_EQ(MenuItemCallback(popup, first + 2), &Second);
    EXPECT_EQ(MenuItemCallback(popup, first + 3), &First);
    EXPECT_EQ(MenuItemCallback(popup, first + 4), &Second);
    // The id one past the last item maps to no callback.
    EXPECT_EQ(MenuItemCallback(popup, first + 5), nullptr);
    // The top level holds four entries: a, the separator, "more" and b; c, d and e count inside
    // the submenu.
    EXPECT_EQ(GetMenuItemCount(popup), 4);
    EXPECT_TRUE(Checked(popup, first));
    EXPECT_FALSE(Checked(popup, first + 4));
    // The caller owns the popup and destroys it; destroying it also destroys the submenu attached
    // to it.
    DestroyMenu(popup);
}

}  // namespace
}  // namespace nuv
