// The privacy lists of the stored list at the sizes a hostile server could send: a sign-on
// list of blocked UINs read and followed, and blocked UINs pushed one by one while signed
// on.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/roster_changes.h"
#include "oscar/server_roster.h"

namespace {

using protocol::oscar::ByteWriter;
using protocol::oscar::kIgnoredItem;
using protocol::oscar::RosterChanges;
using protocol::oscar::ServerRosterBuilder;
using protocol::oscar::StoredItem;
using protocol::oscar::WriteStoredItem;

StoredItem Blocked(int index) {
    StoredItem item;
    item.name = std::to_string(3000000 + index);
    item.itemId = static_cast<std::uint16_t>(1 + index);
    item.type = kIgnoredItem;
    return item;
}

// One list part of `count` blocked UINs, the last part.
std::vector<std::uint8_t> SignOnList(int count) {
    ByteWriter data;
    data.U8(0).U16(static_cast<std::uint16_t>(count));
    for (int index = 0; index < count; ++index) {
        WriteStoredItem(data, Blocked(index));
    }
    return data.U32(0).Take();
}

void BM_SignOnListOfBlockedUinsReadAndFollowed(benchmark::State& state) {
    const auto list = SignOnList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ServerRosterBuilder builder;
        builder.Add(list);
        const auto roster = builder.Build();
        RosterChanges changes(builder);
        benchmark::DoNotOptimize(roster.privacy.data());
        benchmark::DoNotOptimize(&changes);
    }
}
BENCHMARK(BM_SignOnListOfBlockedUinsReadAndFollowed)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BlockedUinsPushedOneByOne(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::vector<std::uint8_t>> pushes;
    for (int index = 0; index < count; ++index) {
        ByteWriter data;
        WriteStoredItem(data, Blocked(index));
        pushes.push_back(data.Take());
    }
    for (auto _ : state) {
        RosterChanges changes;
        for (const auto& push : pushes) {
            benchmark::DoNotOptimize(changes.Apply(protocol::oscar::roster::kAdd, push));
        }
    }
}
BENCHMARK(BM_BlockedUinsPushedOneByOne)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
