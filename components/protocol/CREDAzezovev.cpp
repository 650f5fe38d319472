#include "CREDAzezovev.h"

#include "CAppContext.h"
#include "CCLItem.h"
#include "CDrawInfo.h"
#include "CMessageQueue.h"
#include "CProtocolEventHandler.h"
#include "account_preferences.h"
#include "contact_list_model.h"
#include "net_script_commands.h"
#include "simulated_network.h"
#include "status_icon.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr unsigned char kIcqProtocolId = 1;

// The program folder is looked up at the first login: the object may be made before the
// platform is ready.
std::unique_ptr<protocol::Network> DefaultNetwork() {
    return std::make_unique<protocol::SimulatedNetwork>();
}

}  // namespace

CREDAzezovev::CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue,
                           CAppContext* context)
    : CREDAzezovev(handler, queue, context, DefaultNetwork()) {}

CREDAzezovev::CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue,
                           CAppContext* context, std::unique_ptr<protocol::Network> network)
    : handler_(handler),
      queue_(queue),
      context_(context),
      account_(protocol::DefaultAccount()),
      model_(std::make_unique<protocol::ContactListModel>(this)),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      simulated_(dynamic_cast<protocol::SimulatedNetwork*>(network.get())),
      network_(std::move(network)) {
    network_->SetEventSink([this, alive = alive_](protocol::NetworkEvent event) {
        // On the network's thread: only the queue may be touched here.
        if (*alive) {
            Deliver([this, event = std::move(event)]() mutable { Apply(std::move(event)); });
        }
    });
    if (simulated_) {
        protocol::SetScriptTarget(this);
    }
}

CREDAzezovev::~CREDAzezovev() {
    *alive_ = false;
    if (simulated_) {
        protocol::ClearScriptTarget(this);
    }
    network_.reset();
    // The program is done with the contacts once the protocol object goes.
    for (auto& pending : pendingDeletes_) {
        CloseHandle(pending.semaphore);
    }
}

void CREDAzezovev::Deliver(std::function<void()> task) {
    queue_->Post([alive = alive_, task = std::move(task)] {
        if (*alive) {
            task();
        }
    });
}

void CREDAzezovev::SetPreferences(const CTLVCol& preferences) {
    account_ = protocol::ReadAccount(preferences);
    connectStatus_ = protocol::ReadConnectStatus(preferences);
}

CTLVCol CREDAzezovev::GetPreferences() {
    return protocol::WritePreferences(account_, connectStatus_);
}

unsigned char CREDAzezovev::GetProtocolID() {
    return kIcqProtocolId;
}

int CREDAzezovev::Login() {
    if (connecting_ || status_ != ContactStatus::Offline) {
        return 0;
    }
    connecting_ = true;
    // Queued before the network can answer, so the program sees it first.
    Deliver([this] { handler_->OnMenuChanged(); });
    network_->Connect(account_, connectStatus_);
    return 1;
}

int CREDAzezovev::Logoff() {
    if (!connecting_ && status_ == ContactStatus::Offline) {
        return 0;
    }
    Deliver([this] { GoOffline(); });
    network_->Disconnect();
    return 1;
}

int CREDAzezovev::SetStatus(ContactStatus status) {
    if (status == ContactStatus::Offline) {
        return Logoff();
    }
    connectStatus_ = status;
    if (status_ == ContactStatus::Offline) {
        return Login();
    }
    network_->SetStatus(status);
    Deliver([this, status] {
        if (status_ != ContactStatus::Offline) {
            status_ = status;
            handler_->OnMenuChanged();
        }
    });
    return 1;
}

void CREDAzezovev::DrawStatusIcon(CDrawInfo* info) {
    if (info) {
        protocol::DrawStatusIcon(info->hdc, info->rect.left, info->rect.top, status_);
    }
}

ContactStatus CREDAzezovev::GetStatus() {
    return status_;
}

const CContactList& CREDAzezovev::GetContactList() {
    return model_->List();
}

CString CREDAzezovev::GetOwnLabel() {
    return CString(account_.nickname);
}

void CREDAzezovev::SendTextMessageTo(CCLItem* contact, const CString& text) {
    if (status_ != ContactStatus::Offline && model_->HoldsContact(contact)) {
        network_->SendTextMessage(contact->GetKey().Str(), text.Str());
    }
}

bool CREDAzezovev::IsOwnContact(const CItemInterface* row) const {
    return model_->HoldsContact(row);
}

HWND CREDAzezovev::MainWindow() const {
    return context_ ? context_->mainWindow : nullptr;
}
