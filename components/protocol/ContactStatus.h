// The presence states of ICQ, for contacts and for the user's own account.
#pragma once

#include "CString.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class ContactStatus : std::uint8_t {
    Online,
    Away,
    NotAvailable,
    Occupied,
    DoNotDisturb,
    FreeForChat,
    Invisible,
    Offline,
};

inline constexpr ContactStatus kAllContactStatuses[] = {
    ContactStatus::Online,    ContactStatus::Away,         ContactStatus::NotAvailable,
    ContactStatus::Occupied,  ContactStatus::DoNotDisturb, ContactStatus::FreeForChat,
    ContactStatus::Invisible, ContactStatus::Offline,
};

inline bool IsOnlineStatus(ContactStatus status) {
    return status != ContactStatus::Offline;
}

// Words used by the network file and the script commands: online, away, na, occupied,
// dnd, free, invisible, offline.
std::string_view StatusWord(ContactStatus status);
std::optional<ContactStatus> StatusFromWord(std::string_view word);
// What the status menu shows, in the chosen language.
CString StatusCaption(ContactStatus status);
