#include <system_error>

#include "platform/device_paths.h"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

// Copies through a temporary name so that an interrupted install never leaves a
// truncated file that later installs would keep.
bool CopyIfMissing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error))) {
        return true;
    }
    fs::path partial = to;
    partial += ".installing";
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    if (!error) {
        // Installed files keep the time they were written in the image, as installers do:
        // the time tells when a file changed, and installing changes nothing.
        const fs::file_time_type written = fs::last_write_time(from, error);
        if (!error) {
            fs::last_write_time(partial, written, error);
        }
    }
    if (!error && !fs::exists(fs::symlink_status(to, error))) {
        fs::rename(partial, to, error);
        if (!error) {
            return true;
        }
    }
    fs::remove(partial, error);
    return fs::exists(fs::symlink_status(to, error));
}

}  // namespace

bool InstallProgram(const std::filesystem::path& deviceImage) {
    std::error_code error;
    if (Root().empty() || !fs::is_directory(deviceImage, error)) {
        return false;
    }
    bool complete = true;
    fs::recursive_directory_iterator entries(deviceImage, error);
    for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        const fs::path target = Root() / entries->path().lexically_relative(deviceImage);
        if (entries->is_directory(error)) {
            fs::create_directories(target, error);
            complete = complete && fs::is_directory(target, error);
        } else {
            complete = CopyIfMissing(entries->path(), target) && complete;
        }
        error.clear();
    }
    return complete && !error;
}

}  // namespace platform::device
