#include "CREDAzezovev.h"

#include <algorithm>

#include "CAppContext.h"
#include "CCLItem.h"
#include "CDrawInfo.h"
#include "CMessageQueue.h"
#include "CProtocolEventHandler.h"
#include "CommandLineAccount.h"
#include "ContactListModel.h"
#include "DemoNetwork.h"
#include "PasswordStore.h"
#include "ProtocolTexts.h"
#include "StatusIcon.h"
#include "account/password_prompt.h"
#include "oscar/oscar_network.h"
#include "platform/host_port.h"
#include "platform/utf.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr unsigned char kIcqProtocolId = 1;
// News of a server that the loop has still to apply before the network waits for it: far
// more than a burst of messages or presence changes brings, in little memory.
constexpr std::size_t kMostPendingNetworkEvents = 1000;

// The network of a server: the demo network for none.
std::unique_ptr<protocol::Network> NetworkFor(const std::u16string& server) {
    if (server.empty()) {
        if (auto demo = protocol::MakeDemoNetwork()) {
            return demo;
        }
    }
    const auto address =
        platform::inet::ParseHostPort(platform::ToUtf8(server), protocol::oscar::kDefaultPort);
    // Servers are checked before they are stored; an unusable one, or none where the program
    // supplies no demo network, gets a network that cannot connect, so logins fail visibly.
    return std::make_unique<protocol::oscar::OscarNetwork>(address ? address->first : "",
                                                           address ? address->second : 0);
}

}  // namespace

CREDAzezovev::CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue,
                           CAppContext* context)
    : handler_(handler),
      queue_(queue),
      context_(context),
      model_(std::make_unique<protocol::ContactListModel>(this)),
      outbox_([this] { Tell(kOutboxDamagedText); }),
      reconnection_([this] { AttemptReconnect(); }),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      fixedNetwork_(false) {
    stored_.account = protocol::DefaultAccount();
    Attach(NetworkFor(networkServer_));
}

CREDAzezovev::CREDAzezovev(CProtocolEventHandler* handler, CMessageQueue* queue,
                           CAppContext* context, std::unique_ptr<protocol::Network> network)
    : handler_(handler),
      queue_(queue),
      context_(context),
      model_(std::make_unique<protocol::ContactListModel>(this)),
      outbox_([this] { Tell(kOutboxDamagedText); }),
      reconnection_([this] { AttemptReconnect(); }),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      fixedNetwork_(true) {
    stored_.account = protocol::DefaultAccount();
    Attach(std::move(network));
}

CREDAzezovev::~CREDAzezovev() {
    *alive_ = false;
    if (backlog_) {
        backlog_->Open();
    }
    network_.reset();
    // The program is done with the contacts once the protocol object goes.
    for (auto& pending : pendingDeletes_) {
        CloseHandle(pending.semaphore);
    }
}

void CREDAzezovev::Attach(std::unique_ptr<protocol::Network> network) {
    ++networkGeneration_;
    // The network going away must not wait for news that nobody applies any more.
    if (backlog_) {
        backlog_->Open();
    }
    network_ = std::move(network);
    backlog_ = network_->MayBeHeldBack()
                   ? std::make_shared<protocol::EventBacklog>(kMostPendingNetworkEvents)
                   : nullptr;
    network_->SetEventSink([this, alive = alive_, backlog = backlog_,
                            generation = networkGeneration_](protocol::NetworkEvent event) {
        // On the network's thread or in its Settle: only the queue and the backlog may be
        // touched here.
        if (backlog) {
            backlog->Admit();
        }
        if (*alive) {
            Deliver([this, backlog, generation, event = std::move(event)]() mutable {
                if (backlog) {
                    backlog->Applied();
                }
                if (generation == networkGeneration_) {
                    Apply(std::move(event));
                }
            });
        }
    });
}

void CREDAzezovev::UseNetworkFor(const protocol::Account& account) {
    if (fixedNetwork_ || account.server == networkServer_) {
        return;
    }
    networkServer_ = account.server;
    Attach(NetworkFor(networkServer_));
}

void CREDAzezovev::Deliver(std::function<void()> task) {
    queue_->Post([alive = alive_, task = std::move(task)] {
        if (*alive) {
            task();
        }
    });
}

const protocol::Account& CREDAzezovev::CurrentAccount() const {
    return runAccount_ ? *runAccount_ : stored_.account;
}

void CREDAzezovev::SetPreferences(const CTLVCol& preferences) {
    stored_ = protocol::ReadPreferences(preferences);
    connectStatus_ = stored_.connectStatus;
    runAccount_ = protocol::CommandLineAccount();
    if (runAccount_) {
        runAccount_->nickname = stored_.account.nickname;
    }
    // Like the desktop messengers: back online at once when the last run ended online and
    // no password has to be asked for; the very first start (nothing stored yet) goes
    // online with the demo network, so a new user meets a live messenger.
    const bool firstStart = preferences.begin() == preferences.end();
    if ((stored_.endedConnected || firstStart) && PasswordFor(CurrentAccount(), false)) {
        Login();
    }
}

CTLVCol CREDAzezovev::GetPreferences() {
    protocol::StoredPreferences stored = stored_;
    stored.connectStatus = connectStatus_;
    stored.endedConnected =
        connecting_ || reconnection_.Active() || status_ != ContactStatus::Offline;
    return protocol::WritePreferences(stored);
}

unsigned char CREDAzezovev::GetProtocolID() {
    return kIcqProtocolId;
}

std::optional<protocol::PasswordDigest> CREDAzezovev::PasswordFor(const protocol::Account& account,
                                                                  bool mayAsk) {
    if (account.server.empty()) {
        return protocol::PasswordDigest{};
    }
    if (password_) {
        return password_;
    }
    if (const auto remembered = protocol::LoadRememberedPassword(account)) {
        return remembered;
    }
    if (!mayAsk) {
        return std::nullopt;
    }
    password_ = protocol::account::AskPassword(MainWindow(), account);
    if (password_ && account.rememberPassword) {
        protocol::RememberPassword(account, *password_);
    }
    return password_;
}

int CREDAzezovev::Login() {
    return StartLogin(true);
}

int CREDAzezovev::StartLogin(bool mayAsk) {
    if (connecting_ || status_ != ContactStatus::Offline) {
        return 0;
    }
    const protocol::Account account = CurrentAccount();
    const auto password = PasswordFor(account, mayAsk);
    if (!password) {
        return 0;
    }
    if (reconnection_.Active()) {
        reconnection_.AttemptNow();
    }
    UseNetworkFor(account);
    connecting_ = true;
    // Queued before the network can answer, so the program sees it first.
    Deliver([this] { handler_->OnMenuChanged(); });
    LeaveAwayTextFor(connectStatus_);
    network_->Connect(account, *password, connectStatus_);
    // A network that answers at once has its answer queued before anything else.
    network_->Settle();
    return 1;
}

int CREDAzezovev::Logoff() {
    const bool wasReconnecting = reconnection_.Active();
    reconnection_.Stop();
    if (!connecting_ && status_ == ContactStatus::Offline) {
        if (wasReconnecting) {
            handler_->OnMenuChanged();
        }
        return wasReconnecting ? 1 : 0;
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
    // Each away status chosen starts a new away period, with its own automatic answers.
    automaticAnswers_.Reset();
    // Also while connecting: the sign-on under way then leaves it, with the status.
    LeaveAwayTextFor(status);
    if (status_ == ContactStatus::Offline) {
        if (connecting_) {
            network_->SetStatus(status);
        }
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
    if (info == nullptr) {
        return;
    }
    // The icon fills the square the caller gives it.
    const RECT& square = info->rect;
    const int size = std::min(square.right - square.left, square.bottom - square.top);
    if (reconnection_.Active()) {
        protocol::DrawReconnectingIcon(info->hdc, square.left, square.top, size);
    } else {
        protocol::DrawStatusIcon(info->hdc, square.left, square.top, size, status_);
    }
    if (requests_.AnyRequest()) {
        protocol::DrawRequestsWaitingMark(info->hdc, square.left, square.top, size);
    }
}

ContactStatus CREDAzezovev::GetStatus() {
    return status_;
}

const CContactList& CREDAzezovev::GetContactList() {
    return model_->List();
}

CString CREDAzezovev::GetOwnLabel() {
    return CString(CurrentAccount().nickname);
}

std::u16string CREDAzezovev::OutboxAccount() const {
    return CurrentAccount().uin + u"@" + CurrentAccount().server;
}

protocol::MessageId CREDAzezovev::SendTextMessageTo(CCLItem* contact, const CString& text) {
    if (!model_->HoldsContact(contact)) {
        return protocol::kNoMessageId;
    }
    const std::u16string uin = contact->GetKey().Str();
    if (!protocol::Outbox::Fits(text.Str())) {
        Tell(kMessageTooLongText);
        return protocol::kNoMessageId;
    }
    const std::optional<protocol::MessageId> kept = outbox_.Add(OutboxAccount(), uin, text.Str());
    if (!kept) {
        // Nothing is promised that was not stored: the message is not sent either.
        Tell(kMessageNotStoredText);
        return protocol::kNoMessageId;
    }
    const protocol::MessageId id = *kept;
    if (status_ != ContactStatus::Offline) {
        network_->SendTextMessage(id, uin, text.Str());
    } else if (!connecting_) {
        TellMessagesKept();
    }
    return id;
}

void CREDAzezovev::SendPending() {
    toldMessagesKept_ = false;
    toldMessageRefused_ = false;
    for (const protocol::OutboxEntry& entry : outbox_.Pending(OutboxAccount())) {
        network_->SendTextMessage(entry.id, entry.uin, entry.text);
    }
}

void CREDAzezovev::TellMessagesKept() {
    TellOnce(toldMessagesKept_, kMessagesKeptText);
}

void CREDAzezovev::TellOnce(bool& told, UINT textId) {
    if (!told) {
        told = true;
        Tell(textId);
    }
}

void CREDAzezovev::DropMessageFromUnlistedSender() {
    OutputDebugStringW(u"CREDAzezovev: message from one more unlisted sender dropped\n");
    if (droppedMessages_++ > 0) {
        return;
    }
    // Told once a login; the box counts those dropped by the time it shows.
    Deliver([this] {
        const std::string count = std::to_string(droppedMessages_);
        MessageBoxW(
            MainWindow(),
            ProtocolText(kSendersDroppedText) + CString(std::u16string(count.begin(), count.end())),
            u"ICQ", MB_OK | MB_ICONINFORMATION);
    });
}

void CREDAzezovev::Tell(UINT textId) {
    // After the call that found it out has returned to the window that made it.
    Deliver([this, textId] {
        MessageBoxW(MainWindow(), ProtocolText(static_cast<ProtocolTextId>(textId)), u"ICQ",
                    MB_OK | MB_ICONINFORMATION);
    });
}

bool CREDAzezovev::ReconnectsByItself() const {
    return !CurrentAccount().server.empty();
}

void CREDAzezovev::AttemptReconnect() {
    if (!StartLogin(false) && !connecting_ && status_ == ContactStatus::Offline) {
        // No password to connect with any more: the user connects by hand.
        reconnection_.Stop();
        handler_->OnMenuChanged();
    }
}

bool CREDAzezovev::IsOwnContact(const CItemInterface* row) const {
    return model_->HoldsContact(row);
}

HWND CREDAzezovev::MainWindow() const {
    return context_ ? context_->mainWindow : nullptr;
}
