// A device root of its own for a benchmark run, with the program's history folder, removed
// again when the run ends.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device_paths.h"

class HistoryBenchDevice {
  public:
    HistoryBenchDevice() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root_ = pattern;
        platform::device::SetRoot(root_);
        std::filesystem::create_directories(root_ / "Program Files" / "NUV" / "History");
    }
    ~HistoryBenchDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    HistoryBenchDevice(const HistoryBenchDevice&) = delete;
    HistoryBenchDevice& operator=(const HistoryBenchDevice&) = delete;

    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};
