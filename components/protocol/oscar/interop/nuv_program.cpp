#include "nuv_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "HistoryFormat.h"
#include "HistoryRecord.h"
#include "json_reader.h"

extern char** environ;

namespace protocol::oscar::interop {

namespace fs = std::filesystem;

const PeerAccount kFirstAccount{"100001", "pass0001"};
const PeerAccount kSecondAccount{"100002", "pass0002"};

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

NuvProgram::NuvProgram(const std::string& name, PeerAccount account, std::string address)
    : account_(std::move(account)), address_(std::move(address)) {
    std::string pattern =
        (fs::temp_directory_path() / ("nuv-interop-" + name + "-XXXXXX")).string();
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
    const fs::path scriptFile = root_ / ("script-" + std::to_string(runs_) + ".nuvs");
    std::ofstream(scriptFile) << script;
    const std::string binary = NUV_BINARY;
    const std::string root = root_.string();
    const std::string account = account_.uin + "@" + address_;
    const std::string scriptPath = scriptFile.string();
    std::vector<const char*> argv{binary.c_str(), "--headless",       "--device-root",
                                  root.c_str(),   "--account",        account.c_str(),
                                  "--script",     scriptPath.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (root_ / "output.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr,
                                    const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + binary);
    }
    status_.reset();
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
    return pid_ <= 0;
}

int NuvProgram::Finish(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Ended()) {
        if (std::chrono::steady_clock::now() > deadline) {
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
            try {
                return platform::testing::ParseScreenDump(ReadFile(file));
            } catch (const platform::testing::JsonError&) {
            }
        }
        if (Ended() || std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

std::vector<StoredMessage> NuvProgram::History(const std::string& uin) const {
    const std::string bytes = ReadFile(ProgramFile("History/1_" + uin + ".hlg"));
    const std::span file(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    HistoryHeader header;
    const HeaderDecoding decoded = DecodeHistoryHeader(file, header);
    std::vector<StoredMessage> messages;
    if (decoded.result != kHistoryDone) {
        return messages;
    }
    ForEachHistoryRecord(file, decoded.size, header.recordCount, [&](std::span<const BYTE> record) {
        const HistoryRecordParts parts = FindHistoryRecordParts(record);
        StoredMessage message;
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
    return ReadFile(root_ / "output.log");
}

}  // namespace protocol::oscar::interop
