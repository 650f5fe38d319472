// Keeps the client inside the server's rate limits. The server keeps, per class of
// commands, a moving average of the time between commands; below its alert level it warns,
// below its limit level it drops commands, and further down it disconnects. The limiter
// keeps the same average and says how long a command has to wait so that sending it keeps
// its class above the alert level.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "oscar/byte_reader.h"

namespace protocol::oscar {

struct RateClass {
    std::uint16_t id = 0;
    std::uint32_t window = 1;  // how many commands the average runs over
    std::uint32_t clearLevel = 0;
    std::uint32_t alertLevel = 0;
    std::uint32_t limitLevel = 0;
    std::uint32_t disconnectLevel = 0;
    std::uint32_t currentLevel = 0;
    std::uint32_t maxLevel = 0;
};

struct RateInfo {
    std::vector<RateClass> classes;
    // (family << 16 | subtype) -> class id
    std::map<std::uint32_t, std::uint16_t> classOfCommand;
};

// SNAC(01,07); nullopt when malformed. Counts from the server are checked against what is
// left of the data before anything is allocated for them.
std::optional<RateInfo> ParseRateInfo(Bytes data);
// SNAC(01,0A): a notice code and one class; nullopt when malformed.
std::optional<RateClass> ParseRateChange(Bytes data);

class RateLimiter {
  public:
    // Starts over with the server's classes, their levels as of `nowMs`.
    void Reset(const RateInfo& info, std::uint64_t nowMs);
    // The server's own view of one class (after a warning or a change).
    void Update(const RateClass& changed, std::uint64_t nowMs);

    // Milliseconds until the command may be sent (at most 10 s); 0 when it may go now.
    std::uint64_t DelayFor(std::uint16_t family, std::uint16_t subtype, std::uint64_t nowMs) const;
    // The command went out at `nowMs`.
    void Record(std::uint16_t family, std::uint16_t subtype, std::uint64_t nowMs);

    std::vector<std::uint16_t> ClassIds() const;

  private:
    struct Tracked {
        RateClass limits;
        std::uint64_t level = 0;
        std::uint64_t lastMs = 0;
    };
    const Tracked* ClassFor(std::uint16_t family, std::uint16_t subtype) const;
    static std::uint64_t LevelAfter(const Tracked& tracked, std::uint64_t nowMs);

    std::map<std::uint16_t, Tracked> classes_;
    std::map<std::uint32_t, std::uint16_t> classOfCommand_;
};

}  // namespace protocol::oscar
