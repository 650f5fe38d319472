// The menus the protocol offers the program, and what their items do when picked.
#include <string>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ProtocolTexts.h"
#include "win32/user.h"

namespace {

// Each instantiation is a plain function of the callback type with its status built in, since a
// callback receives only the protocol and the row. A null protocol gives 0.
template <ContactStatus Status>
int ChooseStatus(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    return protocol ? protocol->ChooseStatus(Status) : 0;
}

// Maps a status to its instantiation. Offline, and any value outside the listed cases, falls
// through to the Offline callback.
ProtocolMenuCallback StatusCallback(ContactStatus status) {
    switch (status) {
        case ContactStatus::Online:
            return &ChooseStatus<ContactStatus::Online>;
        case ContactStatus::Away:
            return &ChooseStatus<ContactStatus::Away>;
        case ContactStatus::NotAvailable:
            return &ChooseStatus<ContactStatus::NotAvailable>;
        case ContactStatus::Occupied:
            return &ChooseStatus<ContactStatus::Occupied>;
        case ContactStatus::DoNotDisturb:
            return &ChooseStatus<ContactStatus::DoNotDisturb>;
        case ContactStatus::FreeForChat:
            return &ChooseStatus<ContactStatus::FreeForChat>;
        case ContactStatus::Invisible:
            return &ChooseStatus<ContactStatus::Invisible>;
        case ContactStatus::Offline:
            break;
    }
    return &ChooseStatus<ContactStatus::Offline>;
}

// Each callback returns 0 when it did nothing (no protocol, or a row that is not ours) and 1
// otherwise. Connect and Disconnect pass on what Login and Logoff return.
int Connect(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    return protocol ? protocol->Login() : 0;
}

int Disconnect(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    return protocol ? protocol->Logoff() : 0;
}

int OpenAccountDialog(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->EditAccount();
    return 1;
}

int EditOwnAwayText(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->EditAwayText();
    return 1;
}

int OpenOwnDetails(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->ShowOwnDetails();
    return 1;
}

int OpenAddContact(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->AddContactByUin();
    return 1;
}

int OpenRequests(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->ReviewRequests();
    return 1;
}

int OpenPrivacyLists(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->ReviewPrivacy();
    return 1;
}

// The row comes from the program's selection: it is used only if it is one of ours.
int OfferRenaming(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnContact(row)) {
        return 0;
    }
    protocol->RenameContact(static_cast<CCLItem*>(row));
    return 1;
}

int OfferRemoval(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnContact(row)) {
        return 0;
    }
    protocol->RemoveContact(static_cast<CCLItem*>(row));
    return 1;
}

// MoveContact checks the connection and the model again itself. So a menu built while online and
// picked after a disconnect does nothing.
int OfferMove(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnContact(row)) {
        return 0;
    }
    protocol->MoveContact(static_cast<CCLItem*>(row));
    return 1;
}

int OpenGroups(CREDAzezovev* protocol, CItemInterface* /*row*/) {
    if (!protocol) {
        return 0;
    }
    protocol->ManageGroups();
    return 1;
}

int OfferGroupRenaming(CREDAzezovev* protocol, CItemInterface* row) {
    // Group rows are checked with IsOwnGroup before the cast to CCLGroup, because contact rows
    // arrive as the same CItemInterface type.
    if (!protocol || !protocol->IsOwnGroup(row)) {
        return 0;
    }
    protocol->RenameGroup(static_cast<CCLGroup*>(row));
    return 1;
}

int OfferGroupRemoval(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnGroup(row)) {
        return 0;
    }
    protocol->RemoveGroup(static_cast<CCLGroup*>(row));
    return 1;
}

// The row comes from the program's selection: it is used only if it is one of ours.
int OpenContactDetails(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnContact(row)) {
        return 0;
    }
    protocol->ShowContactDetails(static_cast<CCLItem*>(row));
    return 1;
}

// Asks for the away message of the row's contact; the box follows when it arrives.
int ReadAwayMessage(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnContact(row)) {
        return 0;
    }
    protocol->RequestAwayText(static_cast<CCLItem*>(row));
    return 1;
}

// Builds an item run by a protocol callback. The checked mark is stored as 0 or 1.
CMenuItemInfo Item(const CString& caption, ProtocolMenuCallback callback, bool checked = false) {
    CMenuItemInfo item;
    item.caption = caption;
    item.callback = callback;
    item.checked = checked ? 1 : 0;
    return item;
}

// Builds an item that carries only a command id, for the program to handle, and no callback.
CMenuItemInfo Command(const CString& caption, UINT commandId) {
    CMenuItemInfo item;
    item.caption = caption;
    item.commandId = commandId;
    return item;
}

CMenuItemInfo Separator() {
    CMenuItemInfo item;
    // A separator item has no caption and no callback.
    item.separator = 1;
    return item;
}

// Commands the program handles itself for a contact row.
constexpr UINT kOpenConversationCommand = 1;
// These ids are the only way the program learns which of its own commands was picked from a
// contact menu.
constexpr UINT kShowHistoryCommand = 2;

}  // namespace

// Adds one item per status, in the order of kAllContactStatuses. Only the item equal to status_ is
// checked, and each item's callback switches to its status.
CMenuInfo CREDAzezovev::GetStatusMenu() {
    CMenuInfo menu;
    menu.caption = ProtocolText(kStatusMenuText);
    for (const ContactStatus status : kAllContactStatuses) {
        menu.items.push_back(
            Item(StatusCaption(status), StatusCallback(status), status == status_));
    }
    return menu;
}

CMenuInfo CREDAzezovev::GetMenu() {
    CMenuInfo menu;
    menu.caption = u"ICQ";
    // The first item depends on state. While connecting or while a reconnection is active, it
    // cancels through Disconnect, and this is checked before status_. Offline it connects, and
    // otherwise it disconnects.
    if (connecting_ || reconnection_.Active()) {
        menu.items.push_back(Item(ProtocolText(kCancelConnectingText), &Disconnect));
    } else if (status_ == ContactStatus::Offline) {
        menu.items.push_back(Item(ProtocolText(kConnectText), &Connect));
    } else {
        menu.items.push_back(Item(ProtocolText(kDisconnectText), &Disconnect));
    }
    menu.items.push_back(Separator());
    CMenuItemInfo status;
    status.caption = ProtocolText(kStatusMenuText);
    // The status submenu is a fresh copy of GetStatusMenu held by a shared_ptr, so its checked
    // item reflects status_ at the time this menu is built.
    status.submenu = std::make_shared<CMenuInfo>(GetStatusMenu());
    menu.items.push_back(status);
    // Offered offline too, so that the first login with an away status already leaves it.
    menu.items.push_back(Item(ProtocolText(kOwnAwayTextMenuText), &EditOwnAwayText));
    // Adding contacts, groups, requests and privacy lists are offered only when status_ is not
    // Offline.
    if (status_ != ContactStatus::Offline) {
        menu.items.push_back(Item(ProtocolText(kAddContactMenuText), &OpenAddContact));
        menu.items.push_back(Item(ProtocolText(kGroupsMenuText), &OpenGroups));
        // Always offered, so that the list can be kept open while requests arrive; the list
        // counts them.
        menu.items.push_back(Item(ProtocolText(kRequestsMenuText) + u"...", &OpenRequests));
        menu.items.push_back(Item(ProtocolText(kPrivacyListsMenuText), &OpenPrivacyLists));
    }
    // Account and own-details items are offered in every state.
    menu.items.push_back(Item(ProtocolText(kAccountMenuText), &OpenAccountDialog));
    menu.items.push_back(Item(ProtocolText(kMyDetailsText) + u"...", &OpenOwnDetails));
    return menu;
}

CMenuInfo CREDAzezovev::GetContactMenu() {
    CMenuInfo menu;
    menu.caption = ProtocolText(kContactMenuText);
    // The first two items are commands the program handles. The rest are callbacks that receive
    // the selected row.
    menu.items.push_back(Command(ProtocolText(kSendMessageText), kOpenConversationCommand));
    menu.items.push_back(Command(ProtocolText(kHistoryText), kShowHistoryCommand));
    menu.items.push_back(Item(ProtocolText(kDetailsText), &OpenContactDetails));
    menu.items.push_back(Item(ProtocolText(kAwayMessageText), &ReadAwayMessage));
    // Rename, move and remove send changes to the server, so they appear only while connected.
    // Details and away message are always offered.
    if (Connected()) {
        menu.items.push_back(Item(ProtocolText(kRenameMenuText), &OfferRenaming));
        menu.items.push_back(Item(ProtocolText(kMoveMenuText), &OfferMove));
        menu.items.push_back(Item(ProtocolText(kRemoveMenuText), &OfferRemoval));
    }
    return menu;
}

CMenuInfo CREDAzezovev::GetGroupMenu() {
    CMenuInfo menu;
    // Offline a group has no commands, and its row shows no menu.
    if (Connected()) {
        menu.caption = ProtocolText(kGroupMenuText);
        menu.items.push_back(Item(ProtocolText(kRenameGroupMenuText), &OfferGroupRenaming));
        menu.items.push_back(Item(ProtocolText(kRemoveGroupMenuText), &OfferGroupRemoval));
    }
    return menu;
}
