/*
 * Frames outgoing payloads and cuts incoming bytes into frames. FlapDecoder keeps unread bytes in
 * one deque: Feed appends and Next takes one whole frame off the front. A wrong marker leaves the
 * decoder broken, so Feed and Next do nothing from then on.
 */
#include "oscar/flap.h"

#include "oscar/byte_writer.h"

namespace protocol::oscar {

std::vector<std::uint8_t> EncodeFlap(FlapChannel channel, std::uint16_t sequence, Bytes payload) {
    ByteWriter frame;
    // Six header bytes come first. For example, a 3-byte payload on the data channel with sequence
    // 5 becomes 2A 02 00 05 00 03 and then the payload, 9 bytes in all.
    frame.U8(kFlapMarker)
        .U8(static_cast<std::uint8_t>(channel))
        .U16(sequence)
        .U16(static_cast<std::uint16_t>(payload.size()))
        .Append(payload);
    return frame.Take();
}

void FlapDecoder::Feed(Bytes bytes) {
    if (!broken_) {
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    }
}

bool FlapDecoder::SignOffBegun() const {
    return !broken_ && pending_.size() >= 2 && pending_[0] == kFlapMarker &&
           pending_[1] == static_cast<std::uint8_t>(FlapChannel::SignOff);
}

std::optional<FlapFrame> FlapDecoder::Next() {
    if (broken_ || pending_.size() < kFlapHeaderSize) {
        return std::nullopt;
    }
    if (pending_[0] != kFlapMarker) {
        broken_ = true;
        pending_.clear();
        return std::nullopt;
    }
    // Bytes 4 and 5 hold the big-endian payload length. Until the whole payload has arrived, the
    // frame stays pending and Next returns nullopt.
    const std::size_t length = (std::size_t{pending_[4]} << 8) | pending_[5];
    if (pending_.size() < kFlapHeaderSize + length) {
        return std::nullopt;
    }
    FlapFrame frame;
    frame.channel = pending_[1];
    frame.sequence = static_cast<std::uint16_t>((pending_[2] << 8) | pending_[3]);
    const auto payloadStart = pending_.begin() + kFlapHeaderSize;
    frame.payload.assign(payloadStart, payloadStart + static_cast<std::ptrdiff_t>(length));
    // Erasing the consumed frame puts the next frame's marker at the front for the following call.
    pending_.erase(pending_.begin(), payloadStart + static_cast<std::ptrdiff_t>(length));
    return frame;
}

}  // namespace protocol::oscar
