// A signed-on session's privacy lists: the UINs blocked, and those on the visible and
// invisible lists, stored on the server as items of the root group.
#include "ContactFields.h"
#include "oscar/families.h"
#include "oscar/oscar_session.h"
#include "platform/utf.h"

namespace protocol::oscar {

void OscarSession::SetPrivacy(const PrivacyEntry& entry, bool listed, std::uint64_t nowMs) {
    if (state_ != State::Online || !IsContactKey(entry.uin)) {
        return;
    }
    if (!listed) {
        for (const StoredItem& item : rosterChanges_.PrivacyItemsOf(entry)) {
            SendStoreEdit(roster::kDelete, item, {}, nowMs);
        }
        return;
    }
    if (rosterChanges_.HoldsPrivacy(entry)) {
        return;
    }
    if (entry.list == PrivacyList::Invisible) {
        ApplyInvisibleList(nowMs);
    }
    StoredItem item;
    item.name = platform::ToUtf8(entry.uin);
    item.itemId = FreeItemId();
    item.type = ItemClassOf(entry.list);
    SendStoreEdit(roster::kAdd, item, {}, nowMs);
}

// Servers apply the invisible list only in this mode; without the settings item they show
// the user to everyone. The mode that shows an invisible user to the visible list alone is
// left to the user's other clients: a server blocks everyone outside a list it applies,
// their messages too (as it does for the invisible list), and it may hide an invisible user
// from the visible list all the same.
void OscarSession::ApplyInvisibleList(std::uint64_t nowMs) {
    // An edit not answered yet is what the server will hold.
    std::optional<StoredItem> settings = rosterChanges_.PrivacySettings();
    for (const StoreEdit& edit : storeEdits_) {
        if (edit.item.type == kPrivacySettingsItem) {
            settings = edit.item;
        }
    }
    if (settings && settings->privacyMode == kAllButInvisibleList) {
        return;
    }
    StoredItem item;
    if (settings) {
        item = *settings;
    } else {
        item.itemId = FreeItemId();
        item.type = kPrivacySettingsItem;
    }
    item.privacyMode = kAllButInvisibleList;
    SendStoreEdit(settings ? roster::kUpdate : roster::kAdd, item, {}, nowMs);
}

}  // namespace protocol::oscar
