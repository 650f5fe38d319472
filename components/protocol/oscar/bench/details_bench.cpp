// Reading and showing the largest details part a frame can carry: a basic part whose texts fill the
// frame with bytes that are not UTF-8 and with control characters, so that every text is
// decoded the slow way, cleaned and cut to what is shown.
#include <benchmark/benchmark.h>

#include <string>

#include "oscar/byte_writer.h"
#include "oscar/offline_messages.h"
#include "server_packets.h"

namespace {

using protocol::oscar::ByteWriter;

std::vector<std::uint8_t> HostileBasicPart() {
    ByteWriter body;
    body.U8(0x0A);
    std::string text(5500, '\xE9');
    for (std::size_t i = 0; i < text.size(); i += 7) {
        text[i] = '\x01';
    }
    for (int field = 0; field < 11; ++field) {
        body.U16Le(static_cast<std::uint16_t>(text.size() + 1)).Append(text).U8(0);
    }
    body.U16Le(49).U8(0).U8(1).U8(0).U8(1).U8(1);
    return body.Take();
}

void BM_HostileDetailsPartOfAFullFrameParsedAndShown(benchmark::State& state) {
    const auto frame =
        protocol::oscar::testing::MetaReply("100200300", 1, 0x00C8, HostileBasicPart());
    for (auto _ : state) {
        const auto reply = protocol::oscar::ParseIcqReply(frame.data);
        const auto& part = std::get<protocol::oscar::DetailsReply>(*reply);
        protocol::UserDetails shown;
        ShowBasic(std::get<protocol::oscar::BasicDetails>(part.content), shown);
        benchmark::DoNotOptimize(shown);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(frame.data.size()));
}
BENCHMARK(BM_HostileDetailsPartOfAFullFrameParsedAndShown)->Unit(benchmark::kMicrosecond);

}  // namespace
