#include "ContactStatus.h"

namespace {

struct StatusNames {
    ContactStatus status;
    std::string_view word;
    const char16_t* caption;
};

constexpr StatusNames kNames[] = {
    {ContactStatus::Online, "online", u"Online"},
    {ContactStatus::Away, "away", u"Away"},
    {ContactStatus::NotAvailable, "na", u"N/A"},
    {ContactStatus::Occupied, "occupied", u"Occupied"},
    {ContactStatus::DoNotDisturb, "dnd", u"Do not disturb"},
    {ContactStatus::FreeForChat, "free", u"Free for chat"},
    {ContactStatus::Invisible, "invisible", u"Invisible"},
    {ContactStatus::Offline, "offline", u"Offline"},
};

const StatusNames& NamesOf(ContactStatus status) {
    for (const auto& names : kNames) {
        if (names.status == status) {
            return names;
        }
    }
    return kNames[7];
}

}  // namespace

std::string_view StatusWord(ContactStatus status) {
    return NamesOf(status).word;
}

const char16_t* StatusCaption(ContactStatus status) {
    return NamesOf(status).caption;
}

std::optional<ContactStatus> StatusFromWord(std::string_view word) {
    for (const auto& names : kNames) {
        if (names.word == word) {
            return names.status;
        }
    }
    return std::nullopt;
}
