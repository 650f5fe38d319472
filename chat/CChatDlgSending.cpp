// Sending: the text of the input box goes to the protocol, into the conversation and, by
// the store rule, into the contact's history file.
#include "CCLItem.h"
#include "CChatDlg.h"
#include "CREDAzezovev.h"
#include "ChatIds.h"
#include "CommandIds.h"
#include "HistoryStoreReport.h"
#include "RecordedMessage.h"
#include "SettingsCatalogue.h"
#include "win32/user.h"

namespace nuv {

namespace {

constexpr unsigned kSendOnEnter = 1;
constexpr unsigned kSendOnDoubleEnter = 2;
constexpr WCHAR kLineBreak[] = u"\r\n";
constexpr int kLineBreakLength = 2;

bool EndsWith(const CString& text, const CString& end) {
    const int length = text.GetLength();
    return length >= end.GetLength() &&
           text.SubString(length - end.GetLength(), end.GetLength()) == end;
}

const CContactList* ContactListOf(CCLItem* contact) {
    CREDAzezovev* protocol = contact->GetProtocol();
    return protocol != nullptr ? &protocol->GetContactList() : nullptr;
}

}  // namespace

void CChatDlg::ApplySendMode() {
    const unsigned mode = ReadSendMode();
    if (mode != kSendOnEnter && mode != kSendOnDoubleEnter) {
        return;
    }
    const CString text = inputBox_.GetText();
    const CString ending =
        mode == kSendOnEnter ? CString(kLineBreak) : CString(kLineBreak) + kLineBreak;
    // A text of nothing but the line breaks stays as a blank line.
    if (text.GetLength() > ending.GetLength() && EndsWith(text, ending)) {
        SendMessageW(window_, WM_COMMAND, kSendCommand, 0);
    }
}

void CChatDlg::SendCurrentInput() {
    CString text = inputBox_.GetText();
    while (EndsWith(text, kLineBreak)) {
        text = text.SubString(0, text.GetLength() - kLineBreakLength);
    }
    if (text.GetLength() == 0 || currentContact_ == nullptr) {
        return;
    }
    protocol::MessageId id = protocol::kNoMessageId;
    if (CREDAzezovev* protocol = currentContact_->GetProtocol()) {
        id = protocol->SendTextMessageTo(currentContact_, text);
        if (id == protocol::kNoMessageId) {
            // Not taken (the library told the user why): it stays in the input box to be
            // sent again, and is neither shown nor recorded as sent.
            return;
        }
    }
    const RecordedMessage record(currentContact_, MessageDirection::Sent, text);
    ShowOwnMessage(currentContact_, id, record.GetUnixTime(), text);
    inputBox_.ResetText();
    ownTyping_.Stop();
    ReportHistoryStore(record.StoreInHistory(ContactListOf(currentContact_)), window_);
}

void CChatDlg::ShowAutomaticAnswer(CCLItem* contact, protocol::MessageId id, const CString& text) {
    const RecordedMessage record(contact, MessageDirection::Sent, text);
    // It may come before the window ever showed a conversation and learnt the own label.
    CREDAzezovev* protocol = contact->GetProtocol();
    ConversationMessage message = OwnMessage(
        id, record.GetUnixTime(), text, protocol != nullptr ? protocol->GetOwnLabel() : ownLabel_);
    message.automatic = true;
    AppendMessage(contact, std::move(message));
    ReportHistoryStore(record.StoreInHistory(ContactListOf(contact)), window_);
}

}  // namespace nuv
