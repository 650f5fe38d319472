// One NUV program as a person uses it: the real binary, headless, on a device root of its
// own, logged in to the independent server with its own account and driven by a script.
// Several run at once; their scripts meet through what appears on their screens.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "peer_server.h"
#include "screen_dump.h"

namespace protocol::oscar::interop {

// A message as the history file keeps it.
struct StoredMessage {
    bool sent = false;
    std::uint32_t unixTime = 0;
    std::string text;  // UTF-8
};

class NuvProgram {
  public:
    // A fresh device root named after `name` for `account` on the server at `address`.
    NuvProgram(const std::string& name, PeerAccount account, std::string address);
    // Ends the program if it still runs and removes its device root.
    ~NuvProgram();
    NuvProgram(const NuvProgram&) = delete;
    NuvProgram& operator=(const NuvProgram&) = delete;

    const PeerAccount& Account() const { return account_; }

    // Starts the program on `script`; the previous run must have ended.
    void Start(const std::string& script);
    // The exit status (0 when every script line held), or -1 when the run went past
    // `limit`; then the program is ended.
    int Finish(std::chrono::seconds limit);
    // Ends a run whose script still waits, once the test has what it needed.
    void Stop();

    // A script line that writes a dump named `name`, and the dump read back once the
    // program wrote it; nullopt when the run ended first or `limit` passed.
    std::string DumpLine(const std::string& name) const;
    std::filesystem::path DumpFile(const std::string& name) const;
    std::optional<platform::testing::ScreenDump> WaitForDump(const std::string& name,
                                                             std::chrono::seconds limit);
    // A script line that writes a screenshot named `name` into the device root.
    std::string ScreenshotLine(const std::string& name) const;

    // The history file of the contact `uin`, oldest first; empty when there is none.
    std::vector<StoredMessage> History(const std::string& uin) const;
    std::filesystem::path ProgramFile(const std::string& name) const;
    // What the runs wrote to their standard output and error (a failed script line says
    // why there).
    std::string Output() const;

  private:
    bool Ended();

    PeerAccount account_;
    std::string address_;
    std::filesystem::path root_;
    pid_t pid_ = -1;
    int runs_ = 0;
    std::optional<int> status_;
};

}  // namespace protocol::oscar::interop
