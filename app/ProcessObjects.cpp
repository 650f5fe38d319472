/*
 * Registers the one live ProcessObjects so Objects() can reach it, and for its lifetime links the
 * protocol to the notice receiver and to the script commands.
 */
#include "ProcessObjects.h"

#include <cassert>

#include "CPEH.h"
#include "NetScriptCommands.h"
#include "SettingsFile.h"
#include "SmileyTable.h"

namespace nuv {

namespace {

// Set at the end of construction and cleared on destruction; the asserts allow one instance at a
// time.
ProcessObjects* current = nullptr;

}  // namespace

ProcessObjects::ProcessObjects()
    : protocol(&EventHandler(), messageLoop.GetMessageQueue(), &appContext) {
    assert(current == nullptr);
    GetSettingsCollection().clear();
    this->protocol.SetNoticeReceiver(&notices);
    // Scripts drive the simulated network behind this protocol object.
    protocol::SetScriptTarget(&this->protocol);
    current = this;
}

ProcessObjects::~ProcessObjects() {
    GetSmileyTable().Release();
    protocol::ClearScriptTarget(&this->protocol);
    current = nullptr;
}

ProcessObjects& Objects() {
    assert(current != nullptr);
    return *current;
}

}  // namespace nuv
