#include "oscar/rate_limiter.h"

#include <algorithm>

namespace protocol::oscar {

namespace {

// Bytes of one class: id, seven levels, the last time and the state.
constexpr std::size_t kClassSize = 2 + 7 * 4 + 4 + 1;
constexpr std::size_t kPairSize = 4;
// A class whose levels would hold a command back longer than this is not believed: the
// command goes and the server may drop it, rather than the connection standing still.
constexpr std::uint64_t kMaxDelayMs = 10000;

RateClass ReadClass(ByteReader& reader) {
    RateClass rate;
    rate.id = reader.U16();
    rate.window = std::max<std::uint32_t>(1, reader.U32());
    rate.clearLevel = reader.U32();
    rate.alertLevel = reader.U32();
    rate.limitLevel = reader.U32();
    rate.disconnectLevel = reader.U32();
    rate.currentLevel = reader.U32();
    rate.maxLevel = reader.U32();
    reader.U32();  // last time: the server's clock, of no use here
    reader.U8();   // state
    return rate;
}

std::uint32_t CommandKey(std::uint16_t family, std::uint16_t subtype) {
    return (std::uint32_t{family} << 16) | subtype;
}

}  // namespace

std::optional<RateInfo> ParseRateInfo(Bytes data) {
    ByteReader reader(data);
    const std::uint16_t count = reader.U16();
    if (count * kClassSize > reader.Remaining()) {
        return std::nullopt;
    }
    RateInfo info;
    for (std::uint16_t i = 0; i < count; ++i) {
        info.classes.push_back(ReadClass(reader));
    }
    // Then, per class, the commands that belong to it.
    for (std::uint16_t i = 0; i < count && !reader.AtEnd(); ++i) {
        const std::uint16_t id = reader.U16();
        const std::uint16_t pairs = reader.U16();
        if (pairs * kPairSize > reader.Remaining()) {
            return std::nullopt;
        }
        for (std::uint16_t p = 0; p < pairs; ++p) {
            const std::uint16_t family = reader.U16();
            const std::uint16_t subtype = reader.U16();
            info.classOfCommand[CommandKey(family, subtype)] = id;
        }
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return info;
}

std::optional<RateClass> ParseRateChange(Bytes data) {
    ByteReader reader(data);
    reader.U16();  // notice code: changed, warning, limited or clear; the levels say it all
    const RateClass rate = ReadClass(reader);
    if (reader.Failed()) {
        return std::nullopt;
    }
    return rate;
}

void RateLimiter::Reset(const RateInfo& info, std::uint64_t nowMs) {
    classes_.clear();
    for (const RateClass& rate : info.classes) {
        classes_[rate.id] = {rate, rate.currentLevel, nowMs};
    }
    classOfCommand_ = info.classOfCommand;
}

void RateLimiter::Update(const RateClass& changed, std::uint64_t nowMs) {
    classes_[changed.id] = {changed, changed.currentLevel, nowMs};
}

const RateLimiter::Tracked* RateLimiter::ClassFor(std::uint16_t family,
                                                  std::uint16_t subtype) const {
    const auto id = classOfCommand_.find(CommandKey(family, subtype));
    if (id == classOfCommand_.end()) {
        return nullptr;
    }
    const auto tracked = classes_.find(id->second);
    return tracked == classes_.end() ? nullptr : &tracked->second;
}

std::uint64_t RateLimiter::LevelAfter(const Tracked& tracked, std::uint64_t nowMs) {
    const std::uint64_t window = tracked.limits.window;
    const std::uint64_t elapsed = nowMs - tracked.lastMs;
    const std::uint64_t level = (tracked.level * (window - 1) + elapsed) / window;
    return std::min<std::uint64_t>(level,
                                   std::max(tracked.limits.maxLevel, tracked.limits.clearLevel));
}

std::uint64_t RateLimiter::DelayFor(std::uint16_t family, std::uint16_t subtype,
                                    std::uint64_t nowMs) const {
    const Tracked* tracked = ClassFor(family, subtype);
    if (tracked == nullptr) {
        return 0;
    }
    // Sending at time t gives (level * (window - 1) + (t - last)) / window; it must stay
    // above the alert level.
    const std::uint64_t window = tracked->limits.window;
    const std::uint64_t target = (std::uint64_t{tracked->limits.alertLevel} + 1) * window;
    const std::uint64_t carried = tracked->level * (window - 1);
    const std::uint64_t neededElapsed = target > carried ? target - carried : 0;
    const std::uint64_t sendAt = tracked->lastMs + neededElapsed;
    return sendAt > nowMs ? std::min(sendAt - nowMs, kMaxDelayMs) : 0;
}

void RateLimiter::Record(std::uint16_t family, std::uint16_t subtype, std::uint64_t nowMs) {
    const auto id = classOfCommand_.find(CommandKey(family, subtype));
    if (id == classOfCommand_.end()) {
        return;
    }
    const auto tracked = classes_.find(id->second);
    if (tracked != classes_.end()) {
        tracked->second.level = LevelAfter(tracked->second, nowMs);
        tracked->second.lastMs = nowMs;
    }
}

std::vector<std::uint16_t> RateLimiter::ClassIds() const {
    std::vector<std::uint16_t> ids;
    for (const auto& [id, tracked] : classes_) {
        ids.push_back(id);
    }
    return ids;
}

}  // namespace protocol::oscar
