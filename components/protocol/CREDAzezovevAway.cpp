// A contact's away message, read from the row menu: asked of the network, shown in a box.
#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactListModel.h"
#include "ProtocolTexts.h"
#include "win32/user.h"

void CREDAzezovev::RequestAwayText(CCLItem* contact) {
    if (Offline() || !model_->HoldsContact(contact)) {
        return;
    }
    network_->RequestAwayText(contact->GetKey().Str());
}

void CREDAzezovev::On(const protocol::network_event::AwayTextArrived& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    if (!contact) {
        return;
    }
    const CString name = contact->GetDisplayName();
    const CString text = event.text.empty() ? name + ProtocolText(kNoAwayMessageText)
                                            : ProtocolText(kAwayMessageOfText) + name + u":\n\n" +
                                                  CString(event.text);
    Deliver([this, text] { MessageBoxW(MainWindow(), text, u"ICQ", MB_OK | MB_ICONINFORMATION); });
}
