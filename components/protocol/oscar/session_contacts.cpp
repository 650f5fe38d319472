// A signed-on session's changes to the stored contact list, and authorisation both ways.
#include <algorithm>

#include "ContactFields.h"
#include "oscar/authorisation.h"
#include "oscar/families.h"
#include "oscar/oscar_session.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// What the server answers for each item of an edit.
constexpr std::uint16_t kStored = 0x0000;
// This status makes OnStoreStatus store the contact again as awaiting authorisation and ask the
// contact for it.
constexpr std::uint16_t kAuthorisationRequired = 0x000E;
// Item and group ids are 15-bit: some servers take the top bit for their own items.
constexpr std::uint16_t kLargestId = 0x7FFF;

}  // namespace

// Nothing is sent while offline, for a key that is not a contact key, with no group, or when the
// list already holds the contact.
void OscarSession::AddContact(const NewContact& contact, std::uint64_t nowMs) {
    if (state_ != State::Online || !IsContactKey(contact.uin) || contact.group.empty() ||
        rosterChanges_.Holds(contact.uin)) {
        return;
    }
    StoredItem item;
    item.name = platform::ToUtf8(contact.uin);
    item.type = kContactItem;
    item.itemId = FreeItemId();
    // A name equal to the number stores no nickname.
    if (contact.name != contact.uin) {
        item.nickname = platform::ToUtf8(contact.name);
    }
    // For an existing group, the contact is inserted and then the group is updated with the new id
    // in its order. The reason rides only on the insert, where OnStoreStatus needs it if
    // authorisation is required.
    if (const auto groupId = rosterChanges_.GroupId(contact.group)) {
        item.groupId = *groupId;
        SendStoreEdit(roster::kAdd, item, contact.reason, nowMs);
        SendStoreEdit(roster::kUpdate, rosterChanges_.GroupWith(*groupId, item.itemId), {}, nowMs);
        return;
    }
    // A group the list does not have yet comes first.
    item.groupId = SendNewGroup(contact.group, item.itemId, nowMs);
    SendStoreEdit(roster::kAdd, item, contact.reason, nowMs);
}

std::uint16_t OscarSession::SendNewGroup(const std::u16string& name, std::uint16_t firstMember,
                                         std::uint64_t nowMs) {
    StoredItem group;
    group.name = platform::ToUtf8(name);
    group.groupId = FreeGroupId();
    group.type = kGroupItem;
    // A first member of 0, as CreateGroup passes, leaves the order empty; ids chosen by FreeItemId
    // never take 0.
    if (firstMember != 0) {
        group.order = {firstMember};
    }
    SendStoreEdit(roster::kAdd, group, {}, nowMs);
    // The root orders the groups.
    SendStoreEdit(rosterChanges_.HasRoot() ? roster::kUpdate : roster::kAdd,
                  rosterChanges_.RootWith(group.groupId), {}, nowMs);
    return group.groupId;
}

void OscarSession::MoveContact(const std::u16string& uin, const std::u16string& group,
                               std::uint64_t nowMs) {
    // The move starts from the contact's first item, the one whose group it is shown in. A name
    // with no known group compares unequal to it, so a move into a new group goes on.
    const auto items = rosterChanges_.ItemsOf(uin);
    if (state_ != State::Online || items.empty() || group.empty()) {
        return;
    }
    const auto groupId = rosterChanges_.GroupId(group);
    const StoredItem& old = items.front();
    if (groupId == old.groupId) {
        return;
    }
    // Stored anew before the old item goes, so that a refused insert loses nothing.
    StoredItem moved = old;
    moved.itemId = FreeItemId();
    // When the group is new, SendNewGroup queues the group and root edits before the insert and
    // already lists the moved id. So only an existing group needs the update below.
    moved.groupId = groupId ? *groupId : SendNewGroup(group, moved.itemId, nowMs);
    SendStoreEdit(roster::kAdd, moved, {}, nowMs);
    // back() is the insert just queued, since nothing was added after it. The old item is deleted
    // only once OnStoreStatus sees this insert stored.
    storeEdits_.back().replaces = old;
    if (groupId) {
        SendStoreEdit(roster::kUpdate, rosterChanges_.GroupWith(*groupId, moved.itemId), {}, nowMs);
    }
}

void OscarSession::CreateGroup(const std::u16string& name, std::uint64_t nowMs) {
    if (state_ == State::Online && !name.empty() && !rosterChanges_.GroupId(name)) {
        SendNewGroup(name, 0, nowMs);
    }
}

void OscarSession::RenameGroup(const std::u16string& name, const std::u16string& newName,
                               std::uint64_t nowMs) {
    const auto groupId = rosterChanges_.GroupId(name);
    // Renaming onto a name the list already shows is refused.
    if (state_ != State::Online || !groupId || newName.empty() || rosterChanges_.GroupId(newName)) {
        return;
    }
    // Group() gives the stored group with its current order, so only the name changes.
    StoredItem group = rosterChanges_.Group(*groupId);
    group.name = platform::ToUtf8(newName);
    SendStoreEdit(roster::kUpdate, group, {}, nowMs);
}

void OscarSession::RemoveGroup(const std::u16string& name, std::uint64_t nowMs) {
    const auto groupId = rosterChanges_.GroupId(name);
    // Only an empty group may be removed; the root drops it from its order only when the list has
    // a root.
    if (state_ != State::Online || !groupId || !rosterChanges_.GroupEmpty(*groupId)) {
        return;
    }
    SendStoreEdit(roster::kDelete, rosterChanges_.Group(*groupId), {}, nowMs);
    if (rosterChanges_.HasRoot()) {
        SendStoreEdit(roster::kUpdate, rosterChanges_.RootWithout(*groupId), {}, nowMs);
    }
}

void OscarSession::RemoveContact(const std::u16string& uin, std::uint64_t nowMs) {
    if (state_ != State::Online) {
        return;
    }
    // Each item of the contact is deleted, one per group it sits in. Every group other than the
    // root then gets its order updated without that item.
    for (const StoredItem& item : rosterChanges_.ItemsOf(uin)) {
        SendStoreEdit(roster::kDelete, item, {}, nowMs);
        if (item.groupId != 0) {
            SendStoreEdit(roster::kUpdate, rosterChanges_.GroupWithout(item.groupId, item.itemId),
                          {}, nowMs);
        }
    }
}

void OscarSession::SetContactName(const std::u16string& uin, const std::u16string& name,
                                  std::uint64_t nowMs) {
    if (state_ != State::Online) {
        return;
    }
    // Each item is updated through a copy with only the nickname replaced.
    for (StoredItem item : rosterChanges_.ItemsOf(uin)) {
        // The contact's number alone is no nickname: without one the number is shown.
        item.nickname = name == uin ? std::string() : platform::ToUtf8(name);
        SendStoreEdit(roster::kUpdate, item, {}, nowMs);
    }
}

void OscarSession::AnswerAuthorisation(const std::string& uin, bool grant,
                                       const std::u16string& reason, std::uint64_t nowMs) {
    // The answer is sent only while online and for a valid UIN; otherwise the call does nothing.
    if (state_ == State::Online && IsValidUin(platform::ToUtf16(uin))) {
        Enqueue(oscar::AnswerAuthorisation(uin, grant, reason), nowMs);
    }
}

void OscarSession::SendStoreEdit(std::uint16_t subtype, const StoredItem& item,
                                 std::u16string reason, std::uint64_t nowMs) {
    ByteWriter data;
    WriteStoredItem(data, item);
    Enqueue({family::kRoster, subtype, data.Take()}, nowMs);
    // Pending edits are kept in send order, and OnStoreStatus matches each status or error to the
    // oldest one. replaces starts empty; only MoveContact sets it.
    storeEdits_.push_back({subtype, item, std::move(reason), std::nullopt});
}

std::uint16_t OscarSession::FreeItemId() {
    // Ids already in the list or in any pending edit are avoided, so edits queued before their
    // answers never share an id.
    const auto pending = [this](std::uint16_t id) {
        return std::any_of(storeEdits_.begin(), storeEdits_.end(),
                           [id](const StoreEdit& edit) { return edit.item.itemId == id; });
    };
    for (;;) {
        // 1 + random % 0x7FFF yields 1 to 0x7FFF, so the id is never 0 and never has the top bit
        // set. It is redrawn until free.
        const auto id = static_cast<std::uint16_t>(1 + random_() % kLargestId);
        if (!rosterChanges_.ItemIdUsed(id) && !pending(id)) {
            return id;
        }
    }
}

std::uint16_t OscarSession::FreeGroupId() {
    // Any pending edit's group id counts as taken, including those of contact items.
    const auto pending = [this](std::uint16_t id) {
        return std::any_of(storeEdits_.begin(), storeEdits_.end(),
                           [id](const StoreEdit& edit) { return edit.item.groupId == id; });
    };
    for (;;) {
        const auto id = static_cast<std::uint16_t>(1 + random_() % kLargestId);
        if (!rosterChanges_.GroupIdUsed(id) && !pending(id)) {
            return id;
        }
    }
}

void OscarSession::ReportAll(std::vector<NetworkEvent> events) {
    for (NetworkEvent& event : events) {
        host_.Report(std::move(event));
    }
}

void OscarSession::OnStoreStatus(std::optional<std::uint16_t> status, std::uint64_t nowMs) {
    // A status that arrives with no pending edit is ignored.
    if (storeEdits_.empty()) {
        return;
    }
    StoreEdit edit = std::move(storeEdits_.front());
    storeEdits_.pop_front();
    // A read failure or an error SNAC arrives as nullopt and counts as a refusal.
    if (status == kStored) {
        // Only a stored edit reaches rosterChanges_, and its events are reported as if the server
        // had pushed it.
        ReportAll(rosterChanges_.Stored(edit.subtype, edit.item));
        // For a move, the old item is deleted and its group's order updated only now that the new
        // item is stored.
        if (edit.replaces) {
            SendStoreEdit(roster::kDelete, *edit.replaces, {}, nowMs);
            SendStoreEdit(
                roster::kUpdate,
                rosterChanges_.GroupWithout(edit.replaces->groupId, edit.replaces->itemId), {},
                nowMs);
        }
        return;
    }
    if (edit.replaces) {
        // Nothing was deleted: the contact stays where it was.
        if (auto key = ContactKeyOf(platform::ToUtf16(edit.item.name))) {
            host_.Report(network_event::ContactNotMoved{std::move(*key)});
        }
        return;
    }
    // Refusals of anything but a contact insert are dropped without an event.
    if (edit.subtype != roster::kAdd || edit.item.type != kContactItem) {
        return;
    }
    // On the first refusal for authorisation, the contact is inserted again, marked as awaiting
    // it, and asked using the kept reason. A second refusal, of the marked insert, falls through
    // to ContactNotAdded.
    if (status == kAuthorisationRequired && !edit.item.awaitingAuthorisation) {
        // Stored as waiting for the contact's answer, and the contact asked.
        edit.item.awaitingAuthorisation = true;
        SendStoreEdit(roster::kAdd, edit.item, {}, nowMs);
        Enqueue(AskAuthorisation(edit.item.name, edit.reason), nowMs);
        return;
    }
    host_.Report(network_event::ContactNotAdded{platform::ToUtf16(edit.item.name)});
}

void OscarSession::OnRosterSnac(const Snac& snac, std::uint64_t nowMs) {
    switch (snac.subtype) {
        case roster::kAdd:
        case roster::kUpdate:
        case roster::kDelete:
            // Pushed edits that do not read cleanly yield nullopt and report nothing.
            if (auto events = rosterChanges_.Apply(snac.subtype, snac.data)) {
                ReportAll(std::move(*events));
            }
            break;
        case roster::kStatus: {
            ByteReader reader(snac.data);
            const std::uint16_t status = reader.U16();
            // A status too short to hold its 16 bits counts as a refusal.
            OnStoreStatus(reader.Failed() ? std::nullopt : std::optional(status), nowMs);
            break;
        }
        case roster::kError:
            OnStoreStatus(std::nullopt, nowMs);
            break;
        // Authorisation requests, answers and added-by notices are reported only when they parse
        // and their UIN is a contact key.
        case roster::kAuthorisationAsked:
            if (auto request = ParseAuthorisationRequest(snac.data)) {
                if (auto key = ContactKeyOf(platform::ToUtf16(request->uin))) {
                    host_.Report(network_event::AuthorisationRequested{std::move(*key),
                                                                       std::move(request->reason)});
                }
            }
            break;
        case roster::kAuthorisationAnswered:
            if (auto answer = ParseAuthorisationAnswer(snac.data)) {
                if (auto key = ContactKeyOf(platform::ToUtf16(answer->uin))) {
                    host_.Report(network_event::AuthorisationChanged{
                        std::move(*key),
                        answer->granted ? Authorisation::Granted : Authorisation::Denied,
                        std::move(answer->reason)});
                }
            }
            break;
        case roster::kYouWereAdded:
            if (auto uin = ParseYouWereAdded(snac.data)) {
                if (auto key = ContactKeyOf(platform::ToUtf16(*uin))) {
                    host_.Report(network_event::AddedByOther{std::move(*key)});
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace protocol::oscar
