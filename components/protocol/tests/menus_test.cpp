/*
 * Tests the menus the protocol object gives the program: the status menu, the top-level ICQ menu
 * with Connect or Disconnect and a Status submenu, a contact row's menu with its Details callback,
 * a group row's menu, the drawn own-status icon and the translated captions. Menus are read as
 * CMenuInfo values, and their callbacks are called directly with the protocol and a row pointer.
 * FindItem picks an item by caption and CheckedCaption shows which items are checked.
 */
#include "CDrawInfo.h"
#include "StatusIcon.h"
#include "platform/surface.h"
#include "platform/testing/idle_steps.h"
#include "protocol_fixture.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace protocol::testing {
namespace {

using Events = std::vector<std::string>;

// Returns the first item whose caption matches exactly, or nullptr when none does.
const CMenuItemInfo* FindItem(const CMenuInfo& menu, const char16_t* caption) {
    for (const auto& item : menu.items) {
        if (item.caption == caption) {
            return &item;
        }
    }
    return nullptr;
}

// Joins the captions of all checked items. With exactly one checked, this is its caption; a second
// checked item would change the string, so the comparison catches it too.
std::u16string CheckedCaption(const CMenuInfo& menu) {
    std::u16string checked;
    for (const auto& item : menu.items) {
        if (item.checked) {
            checked += item.caption.Str();
        }
    }
    return checked;
}

// The menu is read once while offline, and its callbacks are used after later status changes, so
// they must act on the current state rather than on the state the menu was built in.
TEST_F(ProtocolTest, StatusMenuListsEveryStatusAndItsCallbacksChangeTheStatus) {
    CMenuInfo menu = protocol_->GetStatusMenu();
    ASSERT_EQ(menu.items.size(), 8u);
    EXPECT_EQ(CheckedCaption(menu), u"Offline");
    for (const auto& item : menu.items) {
        EXPECT_NE(item.callback, nullptr);
        EXPECT_EQ(item.separator, 0);
        EXPECT_EQ(item.submenu, nullptr);
    }

    // Online while offline logs in.
    FindItem(menu, u"Online")->callback(protocol_.get(), nullptr);
    Settle();
    EXPECT_EQ(handler_.Take(), kLoginEvents);
    EXPECT_EQ(CheckedCaption(protocol_->GetStatusMenu()), u"Online");

    // Another status while online changes it, and says so.
    FindItem(menu, u"Occupied")->callback(protocol_.get(), nullptr);
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnMenuChanged"}));
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Occupied);
    EXPECT_EQ(CheckedCaption(protocol_->GetStatusMenu()), u"Occupied");

    // Offline logs off; the next login uses the status chosen last.
    FindItem(menu, u"Offline")->callback(protocol_.get(), nullptr);
    Settle();
    EXPECT_EQ(handler_.Take().back(), "OnMenuChanged");
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Offline);
    protocol_->Login();
    Settle();
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Occupied);
}

// Choosing any status while offline logs in, and the session starts with that status.
TEST_F(ProtocolTest, StatusOtherThanOnlineWhileOfflineLogsInWithIt) {
    FindItem(protocol_->GetStatusMenu(), u"Away")->callback(protocol_.get(), nullptr);
    Settle();
    EXPECT_EQ(handler_.Take(), kLoginEvents);
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Away);
}

// Status is a submenu with the eight statuses and no callback of its own.
TEST_F(ProtocolTest, IcqMenuOffersConnectOrDisconnectAndTheStatusSubmenu) {
    CMenuInfo menu = protocol_->GetMenu();
    EXPECT_EQ(menu.caption, u"ICQ");
    ASSERT_NE(FindItem(menu, u"Connect"), nullptr);
    EXPECT_EQ(FindItem(menu, u"Disconnect"), nullptr);
    const CMenuItemInfo* status = FindItem(menu, u"Status");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->submenu, nullptr);
    EXPECT_EQ(status->submenu->items.size(), 8u);
    EXPECT_EQ(status->callback, nullptr);

    // Right after Connect, and before the loop runs, the menu already offers "Cancel connecting"
    // instead of Connect.
    FindItem(menu, u"Connect")->callback(protocol_.get(), nullptr);
    EXPECT_NE(FindItem(protocol_->GetMenu(), u"Cancel connecting"), nullptr);
    Settle();
    menu = protocol_->GetMenu();
    ASSERT_NE(FindItem(menu, u"Disconnect"), nullptr);
    handler_.Take();
    FindItem(menu, u"Disconnect")->callback(protocol_.get(), nullptr);
    Settle();
    EXPECT_EQ(handler_.Take().back(), "OnMenuChanged");
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Offline);
}

// The disc's colour is read at row 4, column 8 of a 16×16 surface.
TEST_F(ProtocolTest, OwnStatusIconFollowsTheStatus) {
    auto surface = std::make_shared<platform::gdi::Surface>(16, 16);
    const RECT all{0, 0, 16, 16};
    HDC hdc = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, all);
    CDrawInfo info;
    info.hdc = hdc;
    info.rect = all;
    // The surface pixel keeps red in bits 16–23, while RGB puts red in the low byte, so the shifts
    // rebuild the value in COLORREF order for comparison with StatusColor.
    const auto discColour = [&] {
        const COLORREF c = surface->Row(4)[8];
        return RGB(static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c));
    };
    protocol_->DrawStatusIcon(&info);
    EXPECT_EQ(discColour(), StatusColor(ContactStatus::Offline));
    LogIn();
    protocol_->SetStatus(ContactStatus::Away);
    Settle();
    protocol_->DrawStatusIcon(&info);
    EXPECT_EQ(discColour(), StatusColor(ContactStatus::Away));
    DeleteDC(hdc);
}

// The first two row items carry only command ids (1 and 2) with no callback, so the program itself
// handles them. Details is a callback that shows a box.
TEST_F(ProtocolTest, ContactMenuHasTheProgramsCommandsAndADetailsCallback) {
    LogIn();
    CCLItem* anna = Contact(u"281045");
    ASSERT_NE(anna, nullptr);
    const CMenuInfo menu = anna->GetMenu();
    EXPECT_FALSE(menu.caption.IsEmpty());
    ASSERT_GE(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].callback, nullptr);
    EXPECT_EQ(menu.items[0].commandId, 1u) << "open the conversation";
    EXPECT_EQ(menu.items[1].callback, nullptr);
    EXPECT_EQ(menu.items[1].commandId, 2u) << "show the history";
    for (const auto& item : menu.items) {
        EXPECT_EQ(item.separator, 0) << "the row menu is built without separators";
    }
    const CMenuItemInfo* details = FindItem(menu, u"Details");
    ASSERT_NE(details, nullptr);
    ASSERT_NE(details->callback, nullptr);

    // A row that is not one of the protocol's contacts is refused without a window.
    CCLGroup* group = protocol_->GetContactList().Groups()[0];
    EXPECT_TRUE(
        ShownBy([&] { EXPECT_EQ(details->callback(protocol_.get(), group), 0); }).texts.empty());
    EXPECT_TRUE(
        ShownBy([&] { EXPECT_EQ(details->callback(protocol_.get(), nullptr), 0); }).texts.empty());

    // For one of the protocol's own contacts, Details returns 1 and shows the name and the UIN.
    const auto shown = ShownBy([&] { EXPECT_EQ(details->callback(protocol_.get(), anna), 1); });
    EXPECT_TRUE(shown.Has(u"Name: Anna Berg"));
    EXPECT_TRUE(shown.Has(u"UIN: 281045"));

    // A group row's commands are for the group alone, and only while connected.
    const CMenuInfo groupMenu = group->GetMenu();
    EXPECT_EQ(groupMenu.caption, u"Group");
    ASSERT_EQ(groupMenu.items.size(), 2u);
    EXPECT_EQ(groupMenu.items[0].callback(protocol_.get(), anna), 0);
    EXPECT_EQ(groupMenu.items[1].callback(protocol_.get(), anna), 0);
    protocol_->Logoff();
    Settle();
    EXPECT_TRUE(group->GetMenu().items.empty());
}

// The library's menus and boxes are in the language the program chose, not in English.
TEST_F(ProtocolTest, MenusAndDetailsFollowTheChosenLanguage) {
    UseLanguage(u"Deutsch");
    const CMenuInfo menu = protocol_->GetMenu();
    EXPECT_EQ(menu.caption, u"ICQ");  // the network's name
    EXPECT_NE(FindItem(menu, u"Verbinden"), nullptr);
    EXPECT_NE(FindItem(menu, u"Meine Daten..."), nullptr);
    EXPECT_EQ(FindItem(menu, u"Connect"), nullptr);
    EXPECT_NE(FindItem(protocol_->GetStatusMenu(), u"Abwesend"), nullptr);

    LogIn();
    CCLItem* anna = Contact(u"281045");
    ASSERT_NE(anna, nullptr);
    const CMenuInfo row = anna->GetMenu();
    EXPECT_EQ(row.caption, u"Kontakt");
    // A contact row's menu in this language has ten items; the checked positions fix their order.
    ASSERT_EQ(row.items.size(), 10u);
    EXPECT_EQ(row.items[0].caption, u"Nachricht senden");
    EXPECT_EQ(row.items[1].caption, u"Verlauf");
    EXPECT_EQ(row.items[4].caption, u"Umbenennen...");
    EXPECT_EQ(row.items[5].caption, u"In Gruppe verschieben...");
    EXPECT_EQ(row.items[6].caption, u"Entfernen");
    EXPECT_EQ(row.items[7].caption, u"Blockieren");
    EXPECT_EQ(row.items[8].caption, u"Auf die Sichtbar-Liste");
    EXPECT_EQ(row.items[9].caption, u"Auf die Unsichtbar-Liste");
    EXPECT_EQ(protocol_->GetContactList().Groups()[0]->GetMenu().items[0].caption,
              u"Gruppe umbenennen...");

    // The first four lines of the details box are name, UIN, status and nickname, each with a
    // translated label.
    const auto shown = ShownBy([&] { FindItem(row, u"Details")->callback(protocol_.get(), anna); });
    EXPECT_EQ(shown.title, u"Kontaktdetails");
    ASSERT_GE(shown.texts.size(), 4u);
    EXPECT_EQ(std::vector<std::u16string>(shown.texts.begin(), shown.texts.begin() + 4),
              (std::vector<std::u16string>{u"Name: Anna Berg", u"UIN: 281045", u"Status: Online",
                                           u"Spitzname: Anna Berg"}));
}

}  // namespace
}  // namespace protocol::testing
