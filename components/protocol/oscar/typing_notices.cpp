/*
 * Builds and parses typing notifications. TypingCommand writes an 8-byte zero cookie, channel 1,
 * the UIN after a one-byte length and a state word. ParseTypingNotice reads the same layout back,
 * skipping cookie and channel, and maps the word to a TypingState. The two share the wire
 * constants, so each state written is read back as the same state.
 */
#include "oscar/typing_notices.h"

#include "oscar/byte_writer.h"
#include "oscar/families.h"

namespace protocol::oscar {

namespace {

constexpr std::uint16_t kPlainChannel = 1;

// The states on the wire.
constexpr std::uint16_t kTypingNone = 0x0000;
constexpr std::uint16_t kTypingPaused = 0x0001;
constexpr std::uint16_t kTypingBegun = 0x0002;

std::uint16_t WordOf(TypingState state) {
    switch (state) {
        case TypingState::Paused:
            return kTypingPaused;
        case TypingState::Typing:
            return kTypingBegun;
        case TypingState::None:
            break;
    }
    return kTypingNone;
}

}  // namespace

Command TypingCommand(std::string_view uin, TypingState state) {
    ByteWriter data;
    // The two zero words make up the 8-byte cookie that ParseTypingNotice skips.
    data.U32(0)
        .U32(0)  // no cookie
        .U16(kPlainChannel)
        .U8(static_cast<std::uint8_t>(uin.size()))
        .Append(uin)
        .U16(WordOf(state));
    return {family::kMessaging, messaging::kTyping, data.Take()};
}

std::optional<TypingNotice> ParseTypingNotice(Bytes data) {
    ByteReader reader(data);
    reader.Skip(8);  // cookie
    reader.U16();    // channel
    const Bytes uin = reader.TakeU8Sized();
    const std::uint16_t word = reader.U16();
    // A failed reader covers every field that was cut short, so a notice is made only when all of
    // them were present and the UIN is not empty.
    if (reader.Failed() || uin.empty()) {
        return std::nullopt;
    }
    TypingNotice notice{std::string(uin.begin(), uin.end())};
    switch (word) {
        case kTypingNone:
            notice.state = TypingState::None;
            break;
        case kTypingPaused:
            notice.state = TypingState::Paused;
            break;
        case kTypingBegun:
            notice.state = TypingState::Typing;
            break;
        // Any other word, such as 0x0003, gives nullopt rather than a guessed state.
        default:
            return std::nullopt;
    }
    return notice;
}

}  // namespace protocol::oscar
