#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/device_paths.h"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

// Copies a missing file through a temporary name so that an interrupted install never
// leaves a truncated file that later installs would keep.
bool CopyMissing(const fs::path& from, const fs::path& to) {
    std::error_code error;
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

// Whether anything, even a broken link, is at `path`. Every start asks this of every file
// of the image: one look-up on the path as it is.
bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

bool InstallProgram(const std::filesystem::path& deviceImage) {
    std::error_code error;
    if (Root().empty() || !fs::is_directory(deviceImage, error)) {
        return false;
    }
    const std::size_t imageLength = deviceImage.native().size();
    bool complete = true;
    fs::recursive_directory_iterator entries(deviceImage, error);
    for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        // The iterator's paths all begin with the image's own: the rest is the relative path.
        std::string_view relative(entries->path().native());
        relative.remove_prefix(std::min(imageLength, relative.size()));
        while (relative.starts_with('/')) {
            relative.remove_prefix(1);
        }
        const std::string target = (Root() / relative).native();
        if (entries->is_directory(error)) {
            fs::create_directories(target, error);
            complete = complete && fs::is_directory(target, error);
        } else if (!Exists(target)) {
            complete = CopyMissing(entries->path(), target) && complete;
        }
        error.clear();
    }
    return complete && !error;
}

}  // namespace platform::device
