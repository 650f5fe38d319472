// The account dialog's outcome applied to the protocol object.
#include "CProtocolEventHandler.h"
#include "CREDAzezovev.h"
#include "PasswordStore.h"
#include "account/account_dialog.h"

void CREDAzezovev::EditAccount() {
    const protocol::Account current = CurrentAccount();
    const auto choice = protocol::account::EditAccount(MainWindow(), current);
    if (!choice) {
        return;
    }
    const protocol::Account& chosen = choice->account;
    if (chosen.uin != current.uin || chosen.server != current.server) {
        // Another account: the connection and the password of this one end here.
        Logoff();
        password_.reset();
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
