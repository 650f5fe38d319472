#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// A folder open for reading its entries and looking names up in it; closed with it.
class Folder {
  public:
    Folder(int parent, const char* name) {
        const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        entries_ = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (entries_ == nullptr && fd >= 0) {
            ::close(fd);
        }
    }
    ~Folder() {
        if (entries_ != nullptr) {
            ::closedir(entries_);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool IsOpen() const { return entries_ != nullptr; }
    int Descriptor() const { return ::dirfd(entries_); }
    const dirent* Next() { return ::readdir(entries_); }

  private:
    DIR* entries_ = nullptr;
};

bool IsFolderIn(int parent, const char* name, int flags) {
    struct stat status {};
    return ::fstatat(parent, name, &status, flags) == 0 && S_ISDIR(status.st_mode);
}

bool MakeFolderIn(int parent, const char* name) {
    return ::mkdirat(parent, name, 0777) == 0 || IsFolderIn(parent, name, 0);
}

// Installs what `image` holds into `root`, both open folders, whose paths are given for
// the rare copy. Every start looks up every file of the image, so each is one look-up of a
// name in an open folder.
bool InstallFolder(Folder& image, Folder& root, const fs::path& imagePath,
                   const fs::path& rootPath) {
    bool complete = true;
    errno = 0;
    for (const dirent* entry = image.Next(); entry != nullptr; errno = 0, entry = image.Next()) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        const bool unknown = entry->d_type == DT_UNKNOWN;
        const bool realFolder =
            entry->d_type == DT_DIR ||
            (unknown && IsFolderIn(image.Descriptor(), name, AT_SYMLINK_NOFOLLOW));
        const bool folder = realFolder || ((unknown || entry->d_type == DT_LNK) &&
                                           IsFolderIn(image.Descriptor(), name, 0));
        if (!folder) {
            struct stat status {};
            if (::fstatat(root.Descriptor(), name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                complete = CopyMissing(imagePath / name, rootPath / name) && complete;
            }
            continue;
        }
        if (!MakeFolderIn(root.Descriptor(), name)) {
            complete = false;
            continue;
        }
        // A link to a folder is made a folder, as the image's own folders, but not entered.
        if (!realFolder) {
            continue;
        }
        Folder imageFolder(image.Descriptor(), name);
        Folder rootFolder(root.Descriptor(), name);
        complete = imageFolder.IsOpen() && rootFolder.IsOpen() &&
                   InstallFolder(imageFolder, rootFolder, imagePath / name, rootPath / name) &&
                   complete;
    }
    return complete && errno == 0;
}

}  // namespace

bool InstallProgram(const std::filesystem::path& deviceImage) {
    std::error_code error;
    if (Root().empty() || !fs::is_directory(deviceImage, error)) {
        return false;
    }
    Folder image(AT_FDCWD, deviceImage.c_str());
    Folder root(AT_FDCWD, Root().c_str());
    return image.IsOpen() && root.IsOpen() && InstallFolder(image, root, deviceImage, Root());
}

}  // namespace platform::device
