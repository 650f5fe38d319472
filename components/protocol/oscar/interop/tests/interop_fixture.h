// Two NUV programs and the independent server between them, one fresh server per test.
// The first account stores the second as "Jürgen Петров" in the group "Друзья" and an
// account nobody uses as "Zoë" in "Work"; the second stores the first as "Ånna" in
// "Friends". The scripts are written as a person uses the program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nuv_program.h"
#include "peer_server.h"
#include "script_lines.h"

namespace protocol::oscar::interop {

inline constexpr char kSecondAsSeenByFirst[] = "Jürgen Петров";
inline constexpr char kFirstAsSeenBySecond[] = "Ånna";
inline constexpr char kFirstGroup[] = "Друзья";
inline constexpr char kUnusedContact[] = "Zoë";
inline constexpr char kUnusedContactUin[] = "100003";
inline constexpr char kUnusedContactGroup[] = "Work";
// Every run and every wait is bounded by this; a run that needs it has failed.
inline constexpr auto kRunLimit = std::chrono::seconds(150);

// The texts of the sent or of the received messages of a history, oldest first.
std::vector<std::string> Texts(const std::vector<StoredMessage>& history, bool sent);

// Asks `holds` every 100 ms until it is true (then true) or `limit` passed (then false).
bool HoldsWithin(std::chrono::seconds limit, const std::function<bool()>& holds);

class InteropTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // On failure, what the programs and the server said.
    void TearDown() override;

    NuvProgram& first() { return *first_; }
    NuvProgram& second() { return *second_; }
    PeerServer& server() { return *server_; }

    // Waits for each run to end; false (with the program's output) when one failed.
    static ::testing::AssertionResult Finished(NuvProgram& program);

    std::optional<PeerServer> server_;
    std::optional<NuvProgram> first_;
    std::optional<NuvProgram> second_;
};

}  // namespace protocol::oscar::interop
