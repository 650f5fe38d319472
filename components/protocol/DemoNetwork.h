// The network of an account without a server. The library itself speaks only OSCAR; the
// program supplies the built-in demo network, so that it works before any server is chosen.
#pragma once

#include <functional>
#include <memory>

#include "Network.h"

namespace protocol {

using NetworkMaker = std::function<std::unique_ptr<Network>()>;

// Set once, before the first protocol object is made.
void SetDemoNetworkMaker(NetworkMaker maker);

// A new demo network, or null when the program supplies none.
std::unique_ptr<Network> MakeDemoNetwork();

}  // namespace protocol
