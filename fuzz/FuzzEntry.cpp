// libFuzzer entry for one target, chosen at build time with NUV_FUZZ_TARGET. The file
// targets get a private device root in a new temporary folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzTargets.h"
#include "platform/device_paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string root = (std::filesystem::temp_directory_path() / "nuv-fuzz-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) {
        std::abort();
    }
    platform::device::SetRoot(root);
    std::filesystem::create_directories(std::filesystem::path(root) / "Program Files" / "NUV" /
                                        "History");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return NUV_FUZZ_TARGET(data, size);
}
