// The wire side of the protocol library: one replaceable piece that speaks to the ICQ
// network. The simulated network stands in for it now; a real connection implements the
// same interface later, with no change above it.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "ContactStatus.h"

namespace protocol {

struct Account {
    std::u16string uin;  // digits only
    std::u16string nickname;
};

struct RosterContact {
    std::u16string uin;  // digits only
    std::u16string name;
    std::u16string group;  // empty: in no group
    ContactStatus status = ContactStatus::Offline;
};

struct Roster {
    std::vector<std::u16string> groups;  // display order
    std::vector<RosterContact> contacts;
};

// What the network reports.
namespace network_event {
struct LoggedIn {
    Roster roster;
};
struct LoginFailed {};
struct LoggedOff {};
struct ConnectionLost {};
struct ContactStatusChanged {
    std::u16string uin;
    ContactStatus status;
};
struct ContactAdded {
    RosterContact contact;
};
struct ContactRenamed {
    std::u16string uin;
    std::u16string name;
};
struct ContactDeleted {
    std::u16string uin;
};
struct GroupAdded {
    std::u16string name;
};
struct MessageReceived {
    std::u16string uin;
    std::u16string text;
};
}  // namespace network_event

using NetworkEvent = std::variant<network_event::LoggedIn, network_event::LoginFailed,
                                  network_event::LoggedOff, network_event::ConnectionLost,
                                  network_event::ContactStatusChanged, network_event::ContactAdded,
                                  network_event::ContactRenamed, network_event::ContactDeleted,
                                  network_event::GroupAdded, network_event::MessageReceived>;

class Network {
  public:
    // Receives the network's events on whatever thread the network runs them; the library
    // hands them on to its user-interface thread.
    using EventSink = std::function<void(NetworkEvent)>;

    virtual ~Network() = default;
    // Set once, before any other call.
    virtual void SetEventSink(EventSink sink) = 0;
    virtual void Connect(const Account& account, ContactStatus status) = 0;
    virtual void Disconnect() = 0;
    virtual void SetStatus(ContactStatus status) = 0;
    virtual void SendTextMessage(const std::u16string& uin, const std::u16string& text) = 0;
};

}  // namespace protocol
