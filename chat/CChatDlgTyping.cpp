// Typing both ways: the title says when the contact on screen types, and the user's own
// typing is told to the contact written to.
#include "CCLItem.h"
#include "CChatDlg.h"
#include "CLocalizationManager.h"
#include "CREDAzezovev.h"
#include "ChatIds.h"
#include "SettingsCatalogue.h"
#include "StringIds.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

void CChatDlg::SetTyping(CCLItem* contact, protocol::TypingState state) {
    const bool typing = state == protocol::TypingState::Typing;
    // Insert's second value and erase's count tell whether the set really changed, so a repeated
    // Typing or None leaves the title alone.
    const bool changed = typing ? typing_.insert(contact).second : typing_.erase(contact) > 0;
    // In picker mode the title belongs to the picker, and SetupChatMenuBar shows the chat title
    // again on leaving it.
    if (changed && contact == currentContact_ && window_ != nullptr && pickerMode_ == 0) {
        ShowChatTitle();
    }
}

void CChatDlg::ShowChatTitle() {
    // A typing contact puts its display name and the typing text in the title. Otherwise, or with
    // no current contact, the plain chat title shows.
    const CString title = currentContact_ != nullptr && IsTyping(currentContact_)
                              ? currentContact_->GetDisplayName() +
                                    CLocalizationManager::GetString(kContactTypingText)
                              : CLocalizationManager::GetString(kChatTitleText);
    SetWindowTextW(window_, title);
}

void CChatDlg::TellTyping(CCLItem* contact, protocol::TypingState state) {
    CREDAzezovev* protocol = contact->GetProtocol();
    // Sent only when the contact has a protocol and the send-typing setting is nonzero.
    if (protocol != nullptr && ReadSendTyping() != 0) {
        protocol->SendTyping(contact, state);
    }
}

void CChatDlg::OnInputChanged() {
    // The check timer runs only while ownTyping_ reports typing. OnTimer kills it once a
    // tick-count check ends the typing.
    ownTyping_.TextChanged(currentContact_, inputBox_.GetText().IsEmpty(), GetTickCount());
    if (ownTyping_.Typing()) {
        SetTimer(window_, kTypingTimer, kTypingCheckMs, nullptr);
    }
}

void CChatDlg::OnTimer(UINT_PTR timer) {
    // Other timers pass through untouched.
    if (timer != kTypingTimer) {
        return;
    }
    ownTyping_.Check(GetTickCount());
    if (!ownTyping_.Typing()) {
        KillTimer(window_, kTypingTimer);
    }
}

}  // namespace nuv
