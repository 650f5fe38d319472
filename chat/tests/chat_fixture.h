// The conversation window on a fresh device: the program's resources and texts, an owner
// window standing in for the main window (it records the messages the conversation window
// sends it), contacts at ascending addresses, and steps that run inside the window's modal
// loop whenever it is idle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CCLItem.h"
#include "CChatDlg.h"
#include "ChatIds.h"
#include "CommandIds.h"
#include "ProgramMessages.h"
#include "platform/driver.h"
#include "platform/testing/idle_steps.h"
#include "smiley_device.h"

namespace nuv::test {

// What the owner window heard, in order: "rebuild" and "shown NAME".
std::vector<std::string>& OwnerLog();
// The contacts that the owner heard the user chose in the strip, in order.
std::vector<CCLItem*>& ChosenInStrip();

class ChatWindowTest : public SmileyDevice {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Ann, Bob, Cid and Dee, in ascending address order.
    CCLItem* Contact(int index) { return &contacts_[static_cast<std::size_t>(index)]; }
    CCLItem* Ann() { return Contact(0); }
    CCLItem* Bob() { return Contact(1); }
    CCLItem* Cid() { return Contact(2); }
    CCLItem* Dee() { return Contact(3); }

    // Runs `step` inside the window's loop the next time it is idle.
    void Then(std::function<void()> step) { steps_.Then(std::move(step)); }
    // OpenConversation and ShowConversation as the main window does; returns the dialog's
    // result once the window has ended (the steps must end it).
    INT_PTR Open(CCLItem* contact);

    void Incoming(CCLItem* contact, const char16_t* text) {
        chat_.ShowIncomingMessage(contact, 0, text);
    }
    // The plain text of every row of `contact`'s conversation, as "Header : body".
    std::vector<std::string> Messages(CCLItem* contact);
    // The unsent text kept for `contact`.
    std::string Unsent(CCLItem* contact);
    std::vector<CCLItem*> StripItems() { return chat_.GetContactStrip().GetItems(); }

    CChatDlg chat_;
    HWND owner_ = nullptr;
    platform::automation::Driver driver_;

  private:
    // A window that the steps left open would wait for ever: ends it, failing the test.
    bool EndWindowLeftOpen();

    std::vector<CCLItem> contacts_;
    platform::testing::IdleSteps steps_{[this] { return EndWindowLeftOpen(); }};
};

}  // namespace nuv::test
