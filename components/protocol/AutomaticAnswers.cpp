/*
 * Decides which statuses count as away, normalises the away text, and tracks which senders have
 * already had it in the current away period.
 */
#include "AutomaticAnswers.h"

#include <algorithm>

namespace protocol {

namespace {

bool IsLineControl(char16_t ch) {
    // This covers line breaks and tabs as well as every other code below a blank, and DEL.
    return ch < u' ' || ch == u'\x7F';
}

bool IsHighSurrogate(char16_t ch) {
    return ch >= 0xD800 && ch <= 0xDBFF;
}

}  // namespace

bool IsAwayStatus(ContactStatus status) {
    switch (status) {
        case ContactStatus::Away:
        case ContactStatus::NotAvailable:
        case ContactStatus::Occupied:
        case ContactStatus::DoNotDisturb:
            return true;
        case ContactStatus::Online:
        case ContactStatus::FreeForChat:
        case ContactStatus::Invisible:
        case ContactStatus::Offline:
            break;
    }
    return false;
}

std::u16string CleanAwayText(std::u16string_view text) {
    std::u16string clean(text);
    std::replace_if(clean.begin(), clean.end(), IsLineControl, u' ');
    const auto first = clean.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    clean = clean.substr(first, clean.find_last_not_of(u' ') - first + 1);
    if (clean.size() > kMaxAwayTextLength) {
        clean.resize(kMaxAwayTextLength);
        // A cut that ends on a high surrogate drops it, leaving 999 units.
        if (IsHighSurrogate(clean.back())) {
            clean.pop_back();
        }
    }
    return clean;
}

bool AutomaticAnswers::Answers(const network_event::MessageReceived& message, ContactStatus own,
                               std::u16string_view awayText) {
    // A nonzero send time marks a message the server kept for later delivery.
    if (!IsAwayStatus(own) || awayText.empty() || message.automatic || message.sentUnixTime != 0) {
        return false;
    }
    // insert reports true only for a sender not yet in the set, so later messages from the same
    // UIN get no answer until Reset.
    return answered_.insert(message.uin).second;
}

}  // namespace protocol
