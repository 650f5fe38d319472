// What the test server knows: its accounts with their server-stored contact lists, who is
// online with which status word, and the messages it keeps for users who are offline.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace protocol::oscar::testing {

struct TestContact {
    std::string uin;
    std::string nickname;  // UTF-8; empty: none stored
    std::string group;     // UTF-8; empty: in no group (stored in group id 0)
};

struct TestAccount {
    std::string uin;
    std::string password;
    std::vector<std::string> groups;  // display order
    std::vector<TestContact> contacts;
};

// The account that tests, benchmarks and a person trying the program sign on with.
inline constexpr char kTestUin[] = "100200300";
inline constexpr char kTestPassword[] = "secret";

// The test account with a small list: Anna Berg and Ben Carter among Friends, Dana at Work.
inline TestAccount SmallTestAccount() {
    return {kTestUin,
            kTestPassword,
            {"Friends", "Work"},
            {{"281045", "Anna Berg", "Friends"},
             {"281046", "Ben Carter", "Friends"},
             {"420117", "Dana", "Work"}}};
}

// A message as the server saw it arrive from a client.
struct SentMessage {
    std::string from;
    std::string to;
    std::uint16_t charset = 0;
    std::u16string text;
    bool askedForAck = false;
    bool storeIfOffline = false;
};

struct KeptMessage {
    std::string from;
    std::string text;          // the bytes as stored (8-bit)
    std::uint8_t type = 0x01;  // plain text; 0x04 a link ("description" 0xFE "address")
};

// One rate class that holds every command, with the server's levels.
struct TestRateClass {
    std::uint32_t window = 80;
    std::uint32_t clearLevel = 2500;
    std::uint32_t alertLevel = 2000;
    std::uint32_t limitLevel = 1500;
    std::uint32_t disconnectLevel = 800;
    std::uint32_t maxLevel = 6000;
};

}  // namespace protocol::oscar::testing
