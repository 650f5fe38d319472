/*
 * Drives one NUV process in headless mode, inside a temporary device root that the object owns.
 * Start writes a numbered script file and spawns the program. Ended reaps the process without
 * blocking and caches its exit status; Finish, Stop and WaitForDump poll or kill on top of that.
 * Dump, screenshot and history paths all lie under the same root, which the destructor deletes
 * after killing the program.
 */
#include "nuv_program.h"

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "HistoryFormat.h"
#include "HistoryRecord.h"
#include "child_process.h"
#include "json_reader.h"

namespace protocol::oscar::interop {

namespace fs = std::filesystem;

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

NuvProgram::NuvProgram(const std::string& name, PeerAccount account, std::string address)
    : account_(std::move(account)), address_(std::move(address)) {
    std::string pattern =
        (fs::temp_directory_path() / ("nuv-interop-" + name + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the path of the directory it
    // created.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a device root");
    }
    root_ = pattern;
}

NuvProgram::~NuvProgram() {
    Stop();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void NuvProgram::Start(const std::string& script) {
    if (pid_ > 0 && !Ended()) {
        throw std::logic_error("the program still runs");
    }
    ++runs_;
    // Each run gets its own numbered script, so a second Start does not overwrite the first run's
    // file.
    const fs::path scriptFile = root_ / ("script-" + std::to_string(runs_) + ".nuvs");
    std::ofstream(scriptFile) << script;
    // The old pid and status are cleared first, so if StartProcess throws, Ended reports the
    // program as ended rather than giving the last run's status.
    pid_ = -1;
    status_.reset();
    pid_ = StartProcess({NUV_BINARY, "--headless", "--device-root", root_.string(), "--account",
                         account_.uin + "@" + address_, "--script", scriptFile.string()},
                        OwnEnvironment(), root_ / "output.log");
}

bool NuvProgram::Ended() {
    if (status_) {
        return true;
    }
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = ExitStatus(status);
        return true;
    }
    // A program that was never started counts as ended, so Stop does nothing for it.
    return pid_ <= 0;
}

int NuvProgram::Finish(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Ended()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // On timeout the program is killed and -1 is returned instead of its status.
            Stop();
            return -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return *status_;
}

void NuvProgram::Stop() {
    if (pid_ > 0 && !Ended()) {
        kill(pid_, SIGKILL);
        int status = 0;
        // Reaping after SIGKILL records a status of 137 and leaves no zombie process.
        waitpid(pid_, &status, 0);
        status_ = ExitStatus(status);
    }
}

std::string NuvProgram::DumpLine(const std::string& name) const {
    return "dump " + DumpFile(name).string() + "\n";
}

fs::path NuvProgram::DumpFile(const std::string& name) const {
    return root_ / (name + ".json");
}

std::string NuvProgram::ScreenshotLine(const std::string& name) const {
    return "screenshot " + (root_ / (name + ".png")).string() + "\n";
}

std::optional<platform::testing::ScreenDump> NuvProgram::WaitForDump(const std::string& name,
                                                                     std::chrono::seconds limit) {
    const fs::path file = DumpFile(name);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The file may be seen before the program finished writing it.
        if (fs::exists(file)) {
            // A parse error is taken to mean a half-written file, and the read is tried again at
            // the next poll.
            try {
                return platform::testing::ParseScreenDump(ReadWholeFile(file));
            } catch (const platform::testing::JsonError&) {
            }
        }
        // The file is checked before Ended, so a dump written just before the program exited is
        // still read.
        if (Ended() || std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

std::vector<StoredMessage> NuvProgram::History(const std::string& uin) const {
    const std::string bytes = ReadWholeFile(ProgramFile("History/1_" + uin + ".hlg"));
    const std::span file(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    HistoryHeader header;
    const HeaderDecoding decoded = DecodeHistoryHeader(file, header);
    std::vector<StoredMessage> messages;
    // A missing or unreadable file, or one with a bad header, yields no messages.
    if (decoded.result != kHistoryDone) {
        return messages;
    }
    ForEachHistoryRecord(file, decoded.size, header.recordCount, [&](std::span<const BYTE> record) {
        const HistoryRecordParts parts = FindHistoryRecordParts(record);
        StoredMessage message;
        // Direction 1 is taken as sent by the user, and a missing time becomes 0.
        message.sent = parts.Direction() == 1;
        message.unixTime = parts.UnixTime().value_or(0);
        if (parts.text) {
            message.text.assign(parts.text->begin(), parts.text->end());
        }
        messages.push_back(std::move(message));
    });
    return messages;
}

fs::path NuvProgram::ProgramFile(const std::string& name) const {
    return root_ / "Program Files" / "NUV" / name;
}

std::string NuvProgram::Output() const {
    return ReadWholeFile(root_ / "output.log");
}

}  // namespace protocol::oscar::interop
