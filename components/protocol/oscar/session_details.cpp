// The details the server holds of an account, asked for in one request and answered in
// parts, and the user's own stored in two.
#include <algorithm>

#include "oscar/families.h"
#include "oscar/offline_messages.h"
#include "oscar/oscar_session.h"
#include "platform/utf.h"

namespace protocol::oscar {

// Fetches another account's details and stores the user's own through the ICQ extensions family,
// matching each reply to its request by ICQ sequence number. RequestDetails puts an entry in
// detailsAsked_ keyed by sequence. OnDetailsReply fills that entry from basic, more and about
// parts until the part flagged last, then reports it and removes it. StoreOwnDetails sends two
// store commands and keeps both sequences in storesAwaited_ until each is answered, then reports
// one result. ExpireDetails reports whatever has arrived once a deadline passes, and
// DetailsDeadline tells the caller when that next needs to run.
void OscarSession::RequestDetails(const std::string& uin, std::uint64_t nowMs) {
    const auto own = UinNumber(uin_);
    const auto target = UinNumber(uin);
    if (state_ != State::Online || !own || !target) {
        return;
    }
    if (!Offers(family::kIcqExtensions)) {
        // Only the ICQ service holds details.
        host_.Report(network_event::DetailsArrived{platform::ToUtf16(uin), std::nullopt});
        return;
    }
    // nextIcqSequence_ is shared with the store and offline-message commands, so every ICQ request
    // draws its own number to match its reply against.
    const std::uint16_t sequence = nextIcqSequence_++;
    // answered stays false until some part comes back; at expiry that decides between reporting
    // the parts seen and reporting nothing.
    detailsAsked_[sequence] = {uin, {}, nowMs + kStepTimeoutMs, false};
    Enqueue(DetailsRequest(*own, sequence, *target), nowMs);
}

void OscarSession::StoreOwnDetails(const UserDetails& details, std::uint64_t nowMs) {
    const auto own = UinNumber(uin_);
    if (state_ != State::Online || !own) {
        return;
    }
    if (!Offers(family::kIcqExtensions)) {
        host_.Report(network_event::OwnDetailsStored{false});
        return;
    }
    const std::uint16_t basic = nextIcqSequence_++;
    // The basic store is built from ownBasic_, which OnDetailsReply fills when the user's own
    // details are read, combined with the new edits by WithEdits.
    Enqueue(StoreBasicDetails(*own, basic, WithEdits(ownBasic_, details)), nowMs);
    const std::uint16_t about = nextIcqSequence_++;
    Enqueue(StoreAboutDetails(*own, about, details.about), nowMs);
    // Both sequences must be answered before anything is reported. A second call before then adds
    // its two sequences to the same set and moves the one shared deadline.
    storesAwaited_.insert({basic, about});
    storeDeadlineMs_ = nowMs + kStepTimeoutMs;
}

void OscarSession::OnDetailsReply(DetailsReply reply) {
    if (const auto* answer = std::get_if<DetailsStoreAnswer>(&reply.content)) {
        // An answer whose sequence is not awaited, such as one arriving after expiry or a
        // duplicate, is dropped.
        if (storesAwaited_.erase(reply.sequence) == 0) {
            return;
        }
        // One refusal among the answers makes the whole store report failure; the flag is cleared
        // after reporting, ready for the next store.
        storeRefused_ = storeRefused_ || !answer->stored;
        if (storesAwaited_.empty()) {
            host_.Report(network_event::OwnDetailsStored{!storeRefused_});
            storeRefused_ = false;
        }
        return;
    }
    const auto asked = detailsAsked_.find(reply.sequence);
    if (asked == detailsAsked_.end()) {
        return;
    }
    auto& [uin, details, deadlineMs, answered] = asked->second;
    // Set before any branch, so a partial reply counts: if the deadline passes later, the parts
    // seen so far are reported instead of nothing.
    answered = true;
    if (std::holds_alternative<NoDetails>(reply.content)) {
        host_.Report(network_event::DetailsArrived{platform::ToUtf16(uin), std::nullopt});
        detailsAsked_.erase(asked);
        return;
    }
    if (const auto* basic = std::get_if<BasicDetails>(&reply.content)) {
        ShowBasic(*basic, details);
        // The user's own basic details are kept so that a later StoreOwnDetails can build on them.
        if (uin == uin_) {
            ownBasic_ = *basic;
        }
    } else if (const auto* more = std::get_if<MoreDetails>(&reply.content)) {
        details.gender = more->gender;
        details.homepage = more->homepage;
        details.birthYear = more->birthYear;
        details.birthMonth = more->birthMonth;
        details.birthDay = more->birthDay;
    } else if (const auto* about = std::get_if<AboutDetails>(&reply.content)) {
        details.about = about->about;
    }
    // Only the part flagged last completes the request. For example, basic, then more, then about
    // with last set gives one report holding all three.
    if (reply.last) {
        host_.Report(network_event::DetailsArrived{platform::ToUtf16(uin), std::move(details)});
        detailsAsked_.erase(asked);
    }
}

void OscarSession::ExpireDetails(std::uint64_t nowMs) {
    for (auto asked = detailsAsked_.begin(); asked != detailsAsked_.end();) {
        if (nowMs < asked->second.deadlineMs) {
            ++asked;
            continue;
        }
        auto& [uin, details, deadlineMs, answered] = asked->second;
        host_.Report(network_event::DetailsArrived{
            platform::ToUtf16(uin), answered ? std::optional(std::move(details)) : std::nullopt});
        // erase returns the next entry, so the loop goes on without touching the removed one.
        asked = detailsAsked_.erase(asked);
    }
    // A store still short of answers at its deadline is reported as not stored; clearing the set
    // makes its late answers drop at the erase check.
    if (!storesAwaited_.empty() && nowMs >= storeDeadlineMs_) {
        storesAwaited_.clear();
        storeRefused_ = false;
        host_.Report(network_event::OwnDetailsStored{false});
    }
}

std::optional<std::uint64_t> OscarSession::DetailsDeadline() const {
    std::optional<std::uint64_t> next;
    for (const auto& [sequence, asked] : detailsAsked_) {
        // value_or seeds the minimum with the first deadline seen; for example, deadlines 5000 and
        // 3000 give 3000.
        next = std::min(next.value_or(asked.deadlineMs), asked.deadlineMs);
    }
    if (!storesAwaited_.empty()) {
        next = std::min(next.value_or(storeDeadlineMs_), storeDeadlineMs_);
    }
    // nullopt when nothing is pending, so no timer is needed.
    return next;
}

}  // namespace protocol::oscar
