// Moving contacts between groups, and making, renaming and removing groups, stored on the
// server: the library's dialogs for it. The list follows the network's news.
#include <string>
#include <vector>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactListModel.h"
#include "ProtocolTexts.h"
#include "account/group_list.h"
#include "account/name_dialog.h"
#include "win32/user.h"

namespace {

// Shows one protocol text in an information box titled "ICQ" with only an OK button.
void TellPlainly(HWND owner, ProtocolTextId text) {
    MessageBoxW(owner, ProtocolText(text), u"ICQ", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// The row counts as ours only if the model's shown list of groups holds this very pointer. The
// menu callbacks check this before casting a selected row to CCLGroup.
bool CREDAzezovev::IsOwnGroup(const CItemInterface* row) const {
    return model_->HoldsGroup(row);
}

std::optional<std::u16string> CREDAzezovev::AskNewGroupName(UINT titleId,
                                                            const std::u16string& current) {
    // Asks again until the user cancels, keeps `current` unchanged, or gives a name no shown group
    // has. A taken name brings a notice and another round. Keeping `current` passes here, and
    // RenameGroup then sends nothing.
    for (;;) {
        const auto name =
            protocol::account::AskName(MainWindow(), titleId, kGroupNameLabel, current);
        if (!name || *name == current || !model_->FindGroup(*name)) {
            return name;
        }
        TellPlainly(MainWindow(), kGroupExistsText);
    }
}

void CREDAzezovev::MoveContact(CCLItem* contact) {
    if (!Connected() || !model_->HoldsContact(contact)) {
        return;
    }
    // The key is copied before any dialog opens, so the contact can be looked up again afterwards
    // rather than going by the pointer.
    const std::u16string uin = contact->GetKey().Str();
    // Every group but its own.
    std::vector<std::u16string> groups;
    // The contact's own group is left out of the choices. A contact in no group gets a null `own`,
    // so every group is offered.
    const CCLGroup* own = model_->List().GetGroup(contact);
    for (CCLGroup* group : model_->List().Groups()) {
        if (group != own) {
            groups.push_back(group->GetDisplayName().Str());
        }
    }
    const auto picked =
        protocol::account::PickGroup(MainWindow(), kMoveTitle, groups, kNewGroupMenuText);
    if (!picked) {
        return;
    }
    // An index past the named groups means the extra new-group entry was picked. For example, with
    // 3 other groups, index 3 asks for a new name. A cancelled name leaves `group` empty, and
    // nothing is sent.
    const auto group = *picked < groups.size() ? std::optional(groups[*picked])
                                               : AskNewGroupName(kNewGroupTitle, {});
    // The contact may have left the list, or the connection ended, while a dialog was open.
    if (group && Connected() && model_->FindContact(uin)) {
        network_->MoveContact(uin, *group);
    }
}

void CREDAzezovev::CreateGroup() {
    if (!Connected()) {
        return;
    }
    const auto name = AskNewGroupName(kNewGroupTitle, {});
    // Connected is checked again because the connection can end while the name dialog is open.
    if (name && Connected()) {
        network_->CreateGroup(*name);
    }
}

void CREDAzezovev::ManageGroups() {
    if (!Connected()) {
        return;
    }
    std::vector<std::u16string> names;
    for (CCLGroup* group : model_->List().Groups()) {
        names.push_back(group->GetDisplayName().Str());
    }
    using Kind = protocol::account::GroupAction::Kind;
    const auto action = protocol::account::PickGroupAction(MainWindow(), names);
    if (!action) {
        return;
    }
    // Create needs no group index, so it returns before `names` is indexed.
    if (action->kind == Kind::Create) {
        CreateGroup();
        return;
    }
    // The group may have left the list while the list was open.
    CCLGroup* group = model_->FindGroup(names[action->group]);
    if (group && action->kind == Kind::Rename) {
        RenameGroup(group);
    } else if (group) {
        RemoveGroup(group);
    }
}

void CREDAzezovev::RenameGroup(CCLGroup* group) {
    if (!Connected() || !model_->HoldsGroup(group)) {
        return;
    }
    const std::u16string name = group->GetDisplayName().Str();
    const auto newName = AskNewGroupName(kRenameGroupTitle, name);
    // A request is sent only for a real change, and only if a group still bears the old name.
    if (newName && *newName != name && Connected() && model_->FindGroup(name)) {
        network_->RenameGroup(name, *newName);
    }
}

void CREDAzezovev::RemoveGroup(CCLGroup* group) {
    if (!Connected() || !model_->HoldsGroup(group)) {
        return;
    }
    // Only an empty group can be removed. For any other group the user is told instead of asked.
    if (!group->Items().empty()) {
        TellPlainly(MainWindow(), kGroupNotEmptyText);
        return;
    }
    const std::u16string name = group->GetDisplayName().Str();
    // The question is built as start text, then the group name, then end text.
    const CString question = ProtocolText(kRemoveGroupQuestionStart) + CString(name) +
                             ProtocolText(kRemoveGroupQuestionEnd);
    if (MessageBoxW(MainWindow(), question, u"ICQ", MB_YESNO | MB_ICONQUESTION) == IDYES &&
        Connected() && model_->FindGroup(name)) {
        network_->RemoveGroup(name);
    }
}
