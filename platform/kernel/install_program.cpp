#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/open_folder.h"
#include "platform/device_paths.h"

namespace platform::device {
namespace {

namespace fs = std::filesystem;
using kernel::OpenFolder;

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

bool IsFolderIn(int parent, const char* name, int flags) {
    struct stat status {};
    return ::fstatat(parent, name, &status, flags) == 0 && S_ISDIR(status.st_mode);
}

// Whether `root` has a folder `name` (of type `type` in its listing, if listed), making it
// when it has nothing of that name.
bool HasFolderIn(int root, const char* name, std::optional<unsigned char> type) {
    if (!type) {
        return ::mkdirat(root, name, 0777) == 0 || IsFolderIn(root, name, 0);
    }
    return *type == DT_DIR ||
           ((*type == DT_LNK || *type == DT_UNKNOWN) && IsFolderIn(root, name, 0));
}

// `folder`/`name` as a host path string: joined only by its separator, as the names come
// from the folder's own listing and need no parsing.
std::string Below(const std::string& folder, const char* name) {
    std::string path = folder;
    path += '/';
    path += name;
    return path;
}

// Installs what `image` holds into `root`, both open folders, whose paths are given for
// the rare copy. Every start compares the two folders' listings, one read of each folder
// rather than one look-up per file of the image.
bool InstallFolder(const OpenFolder& image, const OpenFolder& root, const std::string& imagePath,
                   const std::string& rootPath) {
    std::vector<std::pair<std::string, unsigned char>> wanted;
    if (!image.ForEachEntry([&](const char* name, unsigned char type) {
            wanted.emplace_back(name, type);
            return false;
        })) {
        return false;
    }
    std::unordered_map<std::string, unsigned char> present;
    if (!wanted.empty() && !root.ForEachEntry([&](const char* name, unsigned char type) {
            present.emplace(name, type);
            return false;
        })) {
        return false;
    }
    bool complete = true;
    for (const auto& [entryName, type] : wanted) {
        const char* name = entryName.c_str();
        const bool unknown = type == DT_UNKNOWN;
        const bool realFolder = type == DT_DIR || (unknown && IsFolderIn(image.Descriptor(), name,
                                                                         AT_SYMLINK_NOFOLLOW));
        const bool folder =
            realFolder || ((unknown || type == DT_LNK) && IsFolderIn(image.Descriptor(), name, 0));
        const auto found = present.find(entryName);
        if (!folder) {
            if (found == present.end()) {
                complete = CopyMissing(Below(imagePath, name), Below(rootPath, name)) && complete;
            }
            continue;
        }
        const std::optional<unsigned char> rootType =
            found == present.end() ? std::nullopt : std::optional(found->second);
        if (!HasFolderIn(root.Descriptor(), name, rootType)) {
            complete = false;
            continue;
        }
        // A link to a folder is made a folder, as the image's own folders, but not entered.
        if (!realFolder) {
            continue;
        }
        const OpenFolder imageFolder(image.Descriptor(), name);
        const OpenFolder rootFolder(root.Descriptor(), name);
        complete =
            imageFolder.IsOpen() && rootFolder.IsOpen() &&
            InstallFolder(imageFolder, rootFolder, Below(imagePath, name), Below(rootPath, name)) &&
            complete;
    }
    return complete;
}

}  // namespace

bool InstallProgram(const std::filesystem::path& deviceImage) {
    std::error_code error;
    if (Root().empty() || !fs::is_directory(deviceImage, error)) {
        return false;
    }
    const OpenFolder image(AT_FDCWD, deviceImage.c_str());
    const OpenFolder root(AT_FDCWD, Root().c_str());
    return image.IsOpen() && root.IsOpen() &&
           InstallFolder(image, root, deviceImage.native(), Root().native());
}

}  // namespace platform::device
