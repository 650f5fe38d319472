/*
 * Keeps waiting authorisation requests and added notices in arrival order in waiting_, with uins_
 * holding the same UINs for quick lookup. Every change updates both, so each UIN appears at most
 * once.
 */
#include "AuthorisationQueue.h"

#include <algorithm>

#include "ContactFields.h"

namespace protocol {

namespace {

// A request's text is shown on one line of a list: line breaks and tabs become blanks, and a bot's
// page of text is cut.
constexpr std::size_t kMaxReasonLength = 200;

std::u16string OneLine(std::u16string_view reason) {
    std::u16string text = CleanMessage(reason);
    std::replace_if(
        text.begin(), text.end(), [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; },
        u' ');
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
    if (text.size() > kMaxReasonLength) {
        // Never half of a surrogate pair.
        const bool pairCut =
            text[kMaxReasonLength - 1] >= 0xD800 && text[kMaxReasonLength - 1] < 0xDC00;
        // A high surrogate at index 199 would lose its partner, so the cut then leaves 199 units
        // instead of 200.
        text.resize(pairCut ? kMaxReasonLength - 1 : kMaxReasonLength);
    }
    return text;
}

}  // namespace

void AuthorisationQueue::Request(const std::u16string& uin, std::u16string_view reason) {
    // Removing first moves a repeated request to the end and frees its slot, so a resend is never
    // refused as full.
    Remove(uin);
    if (Full()) {
        return;
    }
    waiting_.push_back({uin, OneLine(reason), false});
    uins_.insert(uin);
}

void AuthorisationQueue::Added(const std::u16string& uin) {
    if (uins_.contains(uin) || Full()) {
        return;
    }
    waiting_.push_back({uin, {}, true});
    uins_.insert(uin);
}

bool AuthorisationQueue::Remove(const std::u16string& uin) {
    // The set is checked first, so an unknown UIN costs no scan of the list.
    if (uins_.erase(uin) == 0) {
        return false;
    }
    std::erase_if(waiting_, [&](const WaitingRequest& entry) { return entry.uin == uin; });
    return true;
}

bool AuthorisationQueue::AnyRequest() const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [](const WaitingRequest& entry) { return !entry.addedOnly; });
}

void AuthorisationQueue::Clear() {
    waiting_.clear();
    uins_.clear();
}

}  // namespace protocol
