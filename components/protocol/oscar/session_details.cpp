// The details the server holds of an account, asked for in one request and answered in
// parts, and the user's own stored in two.
#include "oscar/families.h"
#include "oscar/offline_messages.h"
#include "oscar/oscar_session.h"
#include "platform/utf.h"

namespace protocol::oscar {

void OscarSession::RequestDetails(const std::string& uin, std::uint64_t nowMs) {
    const auto own = UinNumber(uin_);
    const auto target = UinNumber(uin);
    if (state_ != State::Online || !own || !target || !Offers(family::kIcqExtensions)) {
        return;
    }
    const std::uint16_t sequence = nextIcqSequence_++;
    detailsAsked_[sequence] = {uin, {}};
    Enqueue(DetailsRequest(*own, sequence, *target), nowMs);
}

void OscarSession::StoreOwnDetails(const UserDetails& details, std::uint64_t nowMs) {
    const auto own = UinNumber(uin_);
    if (state_ != State::Online || !own || !Offers(family::kIcqExtensions)) {
        return;
    }
    const std::uint16_t basic = nextIcqSequence_++;
    Enqueue(StoreBasicDetails(*own, basic, WithEdits(ownBasic_, details)), nowMs);
    const std::uint16_t about = nextIcqSequence_++;
    Enqueue(StoreAboutDetails(*own, about, details.about), nowMs);
    storesAwaited_.insert({basic, about});
}

void OscarSession::OnDetailsReply(DetailsReply reply) {
    if (const auto* answer = std::get_if<DetailsStoreAnswer>(&reply.content)) {
        if (storesAwaited_.erase(reply.sequence) == 0) {
            return;
        }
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
    auto& [uin, details] = asked->second;
    if (std::holds_alternative<NoDetails>(reply.content)) {
        host_.Report(network_event::DetailsArrived{platform::ToUtf16(uin), std::nullopt});
        detailsAsked_.erase(asked);
        return;
    }
    if (const auto* basic = std::get_if<BasicDetails>(&reply.content)) {
        ShowBasic(*basic, details);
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
    if (reply.last) {
        host_.Report(network_event::DetailsArrived{platform::ToUtf16(uin), std::move(details)});
        detailsAsked_.erase(asked);
    }
}

}  // namespace protocol::oscar
