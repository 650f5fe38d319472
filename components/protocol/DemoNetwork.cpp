/*
 * Keeps the program's demo network maker in a function-local static and calls it on each request.
 */
#include "DemoNetwork.h"

namespace protocol {

namespace {

NetworkMaker& Maker() {
    static NetworkMaker maker;
    return maker;
}

}  // namespace

void SetDemoNetworkMaker(NetworkMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<Network> MakeDemoNetwork() {
    return Maker() ? Maker()() : nullptr;
}

}  // namespace protocol
