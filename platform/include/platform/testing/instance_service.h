// What tests need of the window service that lets processes on one device root find each
// other's windows: its socket's name, to stand in for a peer.
#pragma once

#include <string>

namespace platform::user {

// The abstract socket name of the service for the current device root.
std::string InstanceServiceName();

}  // namespace platform::user
