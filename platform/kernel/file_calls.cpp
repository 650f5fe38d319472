// CreateFileW and the calls on an open file handle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "kernel/file_faults.h"
#include "kernel/host_paths.h"
#include "kernel/kernel_objects.h"
#include "kernel/open_files.h"
#include "kernel/win32_errors.h"
#include "platform/owner_only_files.h"
#include "platform/regular_file.h"
#include "win32/kernel.h"

namespace platform::kernel {
namespace {

class FileObject final : public KernelObject {
  public:
    FileObject(int fd, DWORD access, SharedOpen open, std::uint64_t sizeAtOpen)
        : fd_(fd), access_(access), open_(std::move(open)), sizeAtOpen_(sizeAtOpen) {}
    ~FileObject() override { ::close(fd_); }
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int Fd() const { return fd_; }
    bool Allows(DWORD right) const { return (access_ & right) != 0; }
    // Serialises the calls on one handle, which share its file position.
    std::mutex& Mutex() { return mutex_; }
    // The handle's file position, kept here rather than in the descriptor: reads and
    // writes go to it with pread/pwrite, so that moving the position costs no call to the
    // host. Only with the mutex held.
    off_t& Position() { return position_; }
    // The size the open found, until the first read, write or truncation through this
    // handle: a file is usually measured right after it was opened, and the open has
    // looked already. Only with the mutex held.
    std::optional<std::uint64_t>& SizeAtOpen() { return sizeAtOpen_; }

  private:
    int fd_;
    DWORD access_;
    SharedOpen open_;
    std::mutex mutex_;
    off_t position_ = 0;
    std::optional<std::uint64_t> sizeAtOpen_;
};

// A descriptor that closes itself unless it is handed on.
class OpenedFile {
  public:
    explicit OpenedFile(int fd) : fd_(fd) {}
    ~OpenedFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(OpenedFile&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    explicit operator bool() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The descriptor of an open of `host`; when the open failed (`fd` < 0, errno set), the
// error is set and the file is closed.
OpenedFile Opened(int fd, const std::string& host) {
    if (fd < 0) {
        Fail(HostCallError(host));
    }
    return OpenedFile(fd);
}

// Checks the disposition against what exists; sets the error and returns false when
// the open must fail.
bool DispositionAllows(DWORD disposition, DWORD access, bool exists, const std::string& host) {
    switch (disposition) {
        case CREATE_NEW:
            return exists ? Fail(ERROR_FILE_EXISTS) : true;
        case OPEN_EXISTING:
            return exists ? true : Fail(MissingError(host));
        case TRUNCATE_EXISTING:
            if (!(access & GENERIC_WRITE)) {
                return Fail(ERROR_INVALID_PARAMETER);
            }
            return exists ? true : Fail(MissingError(host));
        case CREATE_ALWAYS:
        case OPEN_ALWAYS:
            return exists || FolderOfExists(host) ? true : Fail(ERROR_PATH_NOT_FOUND);
        default:
            return Fail(ERROR_INVALID_PARAMETER);
    }
}

// The host file is opened for writing whenever the call may change it; Win32 access
// rights are checked by the calls themselves.
bool Mutates(DWORD disposition, DWORD access, bool exists) {
    return (access & GENERIC_WRITE) || !exists || disposition == CREATE_ALWAYS ||
           disposition == TRUNCATE_EXISTING;
}

int OpenFlags(DWORD disposition, DWORD access, bool exists) {
    int flags = (Mutates(disposition, access, exists) ? O_RDWR : O_RDONLY);
    if (!exists) {
        flags |= O_CREAT | O_EXCL;
    } else if (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) {
        flags |= O_TRUNC;
    }
    return flags;
}

// The file of a ReadFile/WriteFile call when its arguments and the handle's access allow
// the transfer; nullptr with the error set otherwise. The count done starts at 0.
std::shared_ptr<FileObject> TransferTarget(HANDLE handle, LPCVOID buffer, DWORD size, LPDWORD done,
                                           LPOVERLAPPED overlapped, DWORD right) {
    if (done) {
        *done = 0;
    }
    auto file = FindObjectOf<FileObject>(handle);
    if (!file) {
        return nullptr;
    }
    if (overlapped || (!buffer && size > 0)) {
        Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!file->Allows(right)) {
        Fail(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return file;
}

// Reads or writes all `size` bytes unless the file ends or the host fails; returns the
// count done and leaves errno set on failure.
template <class Transfer>
ssize_t TransferAll(Transfer transfer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// What the owner-only security attributes point to; only its address is looked at.
char ownerOnlyDescriptor;

bool IsOwnerOnly(const SECURITY_ATTRIBUTES* attributes) {
    return attributes != nullptr && attributes->lpSecurityDescriptor == &ownerOnlyDescriptor;
}

}  // namespace

SECURITY_ATTRIBUTES OwnerOnlyAccess() {
    return {sizeof(SECURITY_ATTRIBUTES), &ownerOnlyDescriptor, FALSE};
}

}  // namespace platform::kernel

using platform::kernel::Fail;
using platform::kernel::FileObject;
using platform::kernel::FindObjectOf;
namespace file_faults = platform::file_faults;

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD,
                   HANDLE) {
    namespace kernel = platform::kernel;
    // An existing file is opened at once (the open says whether it is there), at the path
    // kept from before; the other dispositions look first, as they create or truncate.
    // Nothing is changed before the sharing and the fault checks below have passed.
    const bool openExisting = dwCreationDisposition == OPEN_EXISTING;
    auto host = kernel::MapPathArgument(
        lpFileName, ERROR_FILE_NOT_FOUND,
        openExisting ? platform::device::KeptPath::AsKept : platform::device::KeptPath::Checked);
    if (!host) {
        return INVALID_HANDLE_VALUE;
    }
    bool exists = true;
    if (!openExisting) {
        struct stat info {};
        exists = ::stat(host->c_str(), &info) == 0;
        // Folders, FIFOs and devices are no files of the device: opening a FIFO would wait
        // for a writer, a device would never end.
        if (exists && !S_ISREG(info.st_mode)) {
            Fail(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        if (!kernel::DispositionAllows(dwCreationDisposition, dwDesiredAccess, exists, *host)) {
            return INVALID_HANDLE_VALUE;
        }
    }
    const int flags = kernel::OpenFlags(dwCreationDisposition, dwDesiredAccess, exists);
    const bool ownerOnly = kernel::IsOwnerOnly(lpSecurityAttributes);
    std::uint64_t sizeAtOpen = 0;
    const auto openAt = [&](const std::string& path) {
        return kernel::OpenRegularFile(path.c_str(), flags, ownerOnly ? 0600 : 0644, &sizeAtOpen);
    };
    kernel::OpenedFile fd(-1);
    if (openExisting &&
        !(fd = kernel::Opened(kernel::CallAtKeptPath(lpFileName, *host, openAt), *host))) {
        return INVALID_HANDLE_VALUE;
    }
    auto open = kernel::SharedOpen::Register(std::move(*host), dwDesiredAccess, dwShareMode);
    if (!open) {
        Fail(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    if (kernel::Mutates(dwCreationDisposition, dwDesiredAccess, exists) &&
        file_faults::Next(false) != file_faults::Outcome::Proceed) {
        Fail(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!fd && !(fd = kernel::Opened(openAt(open->Host()), open->Host()))) {
        return INVALID_HANDLE_VALUE;
    }
    if (ownerOnly && !exists) {
        // The umask may have taken some of the owner's own rights; never anyone else's.
        [[maybe_unused]] const int kept = ::fchmod(fd.Get(), 0600);
    }
    const bool reportsExisting =
        exists && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return kernel::AddObject(
        std::make_shared<FileObject>(fd.Release(), dwDesiredAccess, std::move(*open), sizeAtOpen));
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    const auto file = platform::kernel::TransferTarget(
        hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, lpOverlapped, GENERIC_READ);
    if (!file) {
        return FALSE;
    }
    std::lock_guard lock(file->Mutex());
    file->SizeAtOpen().reset();
    auto* bytes = static_cast<char*>(lpBuffer);
    const off_t at = file->Position();
    const ssize_t done = platform::kernel::TransferAll(
        [&](std::size_t offset, std::size_t count) {
            return ::pread(file->Fd(), bytes + offset, count, at + static_cast<off_t>(offset));
        },
        nNumberOfBytesToRead);
    if (done < 0) {
        return Fail(ERROR_READ_FAULT);
    }
    file->Position() += done;
    // At the end of the file a read succeeds with 0 bytes, as synchronous Win32 reads do.
    if (lpNumberOfBytesRead) {
        *lpNumberOfBytesRead = static_cast<DWORD>(done);
    }
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    const auto file =
        platform::kernel::TransferTarget(hFile, lpBuffer, nNumberOfBytesToWrite,
                                         lpNumberOfBytesWritten, lpOverlapped, GENERIC_WRITE);
    if (!file) {
        return FALSE;
    }
    DWORD count = nNumberOfBytesToWrite;
    switch (file_faults::Next(true)) {
        case file_faults::Outcome::Fail:
            return Fail(ERROR_DISK_FULL);
        case file_faults::Outcome::ShortWrite:
            count /= 2;
            break;
        case file_faults::Outcome::Proceed:
            break;
    }
    std::lock_guard lock(file->Mutex());
    file->SizeAtOpen().reset();
    const auto* bytes = static_cast<const char*>(lpBuffer);
    const off_t at = file->Position();
    const ssize_t done = platform::kernel::TransferAll(
        [&](std::size_t offset, std::size_t size) {
            return ::pwrite(file->Fd(), bytes + offset, size, at + static_cast<off_t>(offset));
        },
        count);
    if (done < 0) {
        return Fail(platform::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    file->Position() += done;
    if (lpNumberOfBytesWritten) {
        *lpNumberOfBytesWritten = static_cast<DWORD>(done);
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                     DWORD dwMoveMethod) {
    const auto file = FindObjectOf<FileObject>(hFile);
    if (!file) {
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value.
    const std::int64_t distance =
        lpDistanceToMoveHigh
            ? static_cast<std::int64_t>(
                  (static_cast<std::uint64_t>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                  static_cast<DWORD>(lDistanceToMove))
            : lDistanceToMove;
    std::lock_guard lock(file->Mutex());
    std::int64_t base = 0;
    if (dwMoveMethod == FILE_CURRENT) {
        base = file->Position();
    } else if (dwMoveMethod == FILE_END) {
        struct stat info {};
        base = ::fstat(file->Fd(), &info) == 0 ? info.st_size : -1;
    } else if (dwMoveMethod != FILE_BEGIN) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    const std::int64_t target = base + distance;
    if (base < 0 || target < 0) {
        Fail(base < 0 ? ERROR_INVALID_HANDLE : ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (!lpDistanceToMoveHigh && target > 0xFFFFFFFE) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    file->Position() = static_cast<off_t>(target);
    if (lpDistanceToMoveHigh) {
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<std::uint64_t>(target) >> 32);
    }
    // Cleared so that a position whose low part is 0xFFFFFFFF can be told from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target);
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    const auto file = FindObjectOf<FileObject>(hFile);
    if (!file) {
        return INVALID_FILE_SIZE;
    }
    std::uint64_t size = 0;
    {
        std::lock_guard lock(file->Mutex());
        struct stat info {};
        if (file->SizeAtOpen()) {
            size = *file->SizeAtOpen();
        } else if (::fstat(file->Fd(), &info) == 0) {
            size = static_cast<std::uint64_t>(info.st_size);
        } else {
            SetLastError(ERROR_INVALID_HANDLE);
            return INVALID_FILE_SIZE;
        }
    }
    if (lpFileSizeHigh) {
        *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL SetEndOfFile(HANDLE hFile) {
    const auto file = FindObjectOf<FileObject>(hFile);
    if (!file) {
        return FALSE;
    }
    if (!file->Allows(GENERIC_WRITE)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (file_faults::Next(false) != file_faults::Outcome::Proceed) {
        return Fail(ERROR_DISK_FULL);
    }
    std::lock_guard lock(file->Mutex());
    file->SizeAtOpen().reset();
    if (::ftruncate(file->Fd(), file->Position()) != 0) {
        return Fail(platform::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
    const auto file = FindObjectOf<FileObject>(hFile);
    if (!file) {
        return FALSE;
    }
    if (!file->Allows(GENERIC_WRITE)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (::fsync(file->Fd()) != 0) {
        return Fail(platform::kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    }
    return TRUE;
}
