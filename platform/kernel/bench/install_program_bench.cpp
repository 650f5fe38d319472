// What every start pays to make sure the program is installed: the walk of a device image
// shaped like the program's (ten folders, 68 files, most of them smiley pictures) over a
// root that already has it all, next to the floor of only listing the image's folders.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/device_paths.h"

namespace {

namespace fs = std::filesystem;

struct ImageFolder {
    const char* path;
    int files;
};

constexpr ImageFolder kImageFolders[] = {
    {"", 0},
    {"Program Files", 0},
    {"Program Files/NUV", 1},
    {"Program Files/NUV/Languages", 2},
    {"Program Files/NUV/History", 0},
    {"Program Files/NUV/Sounds", 1},
    {"Program Files/NUV/fonts", 1},
    {"Program Files/NUV/Smilies", 0},
    {"Program Files/NUV/Smilies/Static", 28},
    {"Program Files/NUV/Smilies/Animated", 35},
};

// A device image and a root it was installed into, removed afterwards.
class InstalledImage {
  public:
    InstalledImage() {
        std::string pattern = (fs::temp_directory_path() / "nuv-install-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        for (const ImageFolder& folder : kImageFolders) {
            fs::create_directories(Image() / folder.path);
            for (int file = 0; file < folder.files; ++file) {
                std::ofstream(Image() / folder.path / ("file" + std::to_string(file) + ".gif"))
                    << "GIF89a";
            }
        }
        fs::create_directories(Root());
        platform::device::SetRoot(Root());
        ready_ = platform::device::InstallProgram(Image());
    }
    ~InstalledImage() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    InstalledImage(const InstalledImage&) = delete;
    InstalledImage& operator=(const InstalledImage&) = delete;

    bool Ready() const { return ready_; }
    fs::path Image() const { return folder_ / "image"; }
    fs::path Root() const { return folder_ / "root"; }

  private:
    fs::path folder_;
    bool ready_ = false;
};

void BM_InstallIntoInstalledRoot(benchmark::State& state) {
    InstalledImage installed;
    if (!installed.Ready()) {
        state.SkipWithError("the image did not install");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::device::InstallProgram(installed.Image()));
    }
}
BENCHMARK(BM_InstallIntoInstalledRoot);

// The floor: reading the image's folders, which any check of what the root misses needs.
void BM_ListImageFolders(benchmark::State& state) {
    InstalledImage installed;
    if (!installed.Ready()) {
        state.SkipWithError("the image did not install");
        return;
    }
    for (auto _ : state) {
        for (const ImageFolder& folder : kImageFolders) {
            DIR* entries = ::opendir((installed.Image() / folder.path).c_str());
            while (entries != nullptr && ::readdir(entries) != nullptr) {
            }
            if (entries != nullptr) {
                ::closedir(entries);
            }
        }
    }
}
BENCHMARK(BM_ListImageFolders);

}  // namespace
