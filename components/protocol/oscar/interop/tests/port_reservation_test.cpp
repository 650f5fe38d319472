#include "port_reservation.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace protocol::oscar::interop {
namespace {

// A port number no server test picks (they take multiples of four from 20000 on).
constexpr std::uint16_t kPorts = 19997;

TEST(PortReservation, PortsHeldByOneAreRefusedToOthersUntilItLetsGo) {
    std::optional<PortReservation> first;
    first.emplace(kPorts);
    ASSERT_TRUE(first->Held());
    EXPECT_FALSE(PortReservation(kPorts).Held());
    EXPECT_TRUE(PortReservation(kPorts + 4).Held());

    PortReservation moved = std::move(*first);
    EXPECT_TRUE(moved.Held());
    EXPECT_FALSE(first->Held());
    first.reset();
    EXPECT_FALSE(PortReservation(kPorts).Held());

    moved = PortReservation();
    EXPECT_TRUE(PortReservation(kPorts).Held());
}

}  // namespace
}  // namespace protocol::oscar::interop
