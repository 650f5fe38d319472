/*
 * Maps each presence state to its network and script word and to its menu caption through one
 * table, searched from the top in both directions.
 */
#include "ContactStatus.h"

#include "ProtocolTexts.h"

namespace {

struct StatusNames {
    ContactStatus status;
    std::string_view word;
    ProtocolTextId caption;
};

constexpr StatusNames kNames[] = {
    {ContactStatus::Online, "online", kOnlineText},
    {ContactStatus::Away, "away", kAwayText},
    {ContactStatus::NotAvailable, "na", kNotAvailableText},
    {ContactStatus::Occupied, "occupied", kOccupiedText},
    {ContactStatus::DoNotDisturb, "dnd", kDoNotDisturbText},
    {ContactStatus::FreeForChat, "free", kFreeForChatText},
    {ContactStatus::Invisible, "invisible", kInvisibleText},
    {ContactStatus::Offline, "offline", kOfflineStatusText},
};

const StatusNames& NamesOf(ContactStatus status) {
    for (const auto& names : kNames) {
        if (names.status == status) {
            return names;
        }
    }
    // A value outside the table, such as one cast from a stray byte, gets the Offline row, the
    // last entry, so StatusWord and StatusCaption still return a word and a caption.
    return kNames[7];
}

}  // namespace

std::string_view StatusWord(ContactStatus status) {
    return NamesOf(status).word;
}

CString StatusCaption(ContactStatus status) {
    return ProtocolText(NamesOf(status).caption);
}

std::optional<ContactStatus> StatusFromWord(std::string_view word) {
    // The match is exact and case-sensitive: "away" gives Away, while "Away" or " away" gives
    // nullopt.
    for (const auto& names : kNames) {
        if (names.word == word) {
            return names.status;
        }
    }
    return std::nullopt;
}
