// The account dialog's outcome applied to the protocol object.
#include "CProtocolEventHandler.h"
#include "CREDAzezovev.h"
#include "ContactListModel.h"
#include "PasswordStore.h"
#include "account/account_dialog.h"

void CREDAzezovev::ForgetContacts() {
    for (auto& gone : model_->Reconcile(protocol::Roster{})) {
        DeleteContact(std::move(gone));
    }
    // People who wrote without being listed stay through a new list, not a new account.
    for (CCLItem* contact : model_->Contacts()) {
        DeleteContact(model_->Unlist(contact));
    }
    requests_.Clear();
}

void CREDAzezovev::EditAccount() {
    const protocol::Account current = CurrentAccount();
    const auto choice = protocol::account::EditAccount(MainWindow(), current);
    if (!choice) {
        return;
    }
    const protocol::Account& chosen = choice->account;
    if (chosen.uin != current.uin || chosen.server != current.server) {
        // Another account: the connection, the password and the contacts of this one end
        // here, so nothing is sent to a contact of a network that is gone.
        Logoff();
        password_.reset();
        ForgetContacts();
    }
    stored_.account = chosen;
    runAccount_.reset();
    if (choice->password) {
        password_ = choice->password;
    }
    if (!chosen.rememberPassword) {
        protocol::ForgetPassword();
    } else if (password_) {
        protocol::RememberPassword(chosen, *password_);
    }
    handler_->OnMenuChanged();
}
