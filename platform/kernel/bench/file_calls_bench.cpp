// What the file calls the program makes for every received message cost on their own: an
// open and close of an existing device file (its history file) and the attribute queries
// (its smiley picture is looked at so), with the device path mapped as the program names it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/device_paths.h"
#include "win32/kernel.h"

namespace {

constexpr char16_t kHistoryFile[] = u"\\Program Files\\NUV\\History\\1_420117.hlg";

// A fresh device root holding one history file, removed afterwards.
class DeviceWithHistoryFile {
  public:
    DeviceWithHistoryFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuv-kernel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
            const auto folder = root_ / "Program Files" / "NUV" / "History";
            std::filesystem::create_directories(folder);
            std::ofstream(folder / "1_420117.hlg", std::ios::binary) << std::string(512, 'h');
            platform::device::SetRoot(root_);
        }
    }
    ~DeviceWithHistoryFile() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    DeviceWithHistoryFile(const DeviceWithHistoryFile&) = delete;
    DeviceWithHistoryFile& operator=(const DeviceWithHistoryFile&) = delete;

    bool Ready() const { return !root_.empty(); }

  private:
    std::filesystem::path root_;
};

void BM_OpenAndCloseExistingFile(benchmark::State& state) {
    DeviceWithHistoryFile device;
    if (!device.Ready()) {
        state.SkipWithError("no temporary device root");
        return;
    }
    for (auto _ : state) {
        HANDLE file = CreateFileW(kHistoryFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            state.SkipWithError("the file did not open");
            return;
        }
        CloseHandle(file);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenAndCloseExistingFile);

void BM_GetFileAttributes(benchmark::State& state) {
    DeviceWithHistoryFile device;
    if (!device.Ready()) {
        state.SkipWithError("no temporary device root");
        return;
    }
    for (auto _ : state) {
        if (GetFileAttributesW(kHistoryFile) == INVALID_FILE_ATTRIBUTES) {
            state.SkipWithError("the file has no attributes");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFileAttributes);

void BM_GetFileAttributesEx(benchmark::State& state) {
    DeviceWithHistoryFile device;
    if (!device.Ready()) {
        state.SkipWithError("no temporary device root");
        return;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    for (auto _ : state) {
        if (!GetFileAttributesExW(kHistoryFile, GetFileExInfoStandard, &data)) {
            state.SkipWithError("the file has no attributes");
            return;
        }
        benchmark::DoNotOptimize(data);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFileAttributesEx);

// A file that does not exist yet (a new contact's history) asked about in a history folder
// of range(0) files, as before its creation; next to the same question in a folder of one.
void BM_GetFileAttributesOfMissingFile(benchmark::State& state) {
    DeviceWithHistoryFile device;
    if (!device.Ready()) {
        state.SkipWithError("no temporary device root");
        return;
    }
    const auto folder = platform::device::Root() / "Program Files" / "NUV" / "History";
    for (int i = 1; i < state.range(0); ++i) {
        std::ofstream(folder / ("1_" + std::to_string(100000 + i) + ".hlg"));
    }
    for (auto _ : state) {
        if (GetFileAttributesW(u"\\Program Files\\NUV\\History\\1_999999.hlg") !=
            INVALID_FILE_ATTRIBUTES) {
            state.SkipWithError("the file exists");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFileAttributesOfMissingFile)->Arg(1)->Arg(1000);

}  // namespace
