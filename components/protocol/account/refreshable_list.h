// A list window of the library that ends with what the user chose in it. News of what it
// lists (a request that came, a list the server changed) ends it early with a "changed"
// outcome, so that its caller shows it anew.
#pragma once

#include <utility>

#include "CListMenu.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

template <class Outcome>
class RefreshableList : public CListMenu {
  public:
    using CListMenu::CListMenu;

    void End(Outcome outcome) {
        outcome_ = std::move(outcome);
        EndDialog(GetHWND(), IDOK);
    }

    // Shows the list until an entry or news ends it.
    Outcome ShowUntilEnded(HWND owner) {
        Shown() = this;
        Show(owner);
        Shown() = nullptr;
        return std::move(outcome_);
    }

    // Ends the list of this kind on the screen, if any, with `changed`.
    static void Refresh(Outcome changed) {
        if (Shown() != nullptr && Shown()->GetHWND()) {
            Shown()->End(std::move(changed));
        }
    }

  private:
    // Only one list of a kind is ever shown.
    static RefreshableList*& Shown() {
        static RefreshableList* shown = nullptr;
        return shown;
    }

    Outcome outcome_;
};

}  // namespace protocol::account
