// FindFirstFileW / FindNextFileW / FindClose over a folder of the device.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "kernel/case_fold.h"
#include "kernel/file_attributes.h"
#include "kernel/host_paths.h"
#include "kernel/kernel_objects.h"
#include "kernel/win32_errors.h"
#include "platform/utf.h"
#include "win32/kernel.h"

namespace platform::kernel {
namespace {

namespace fs = std::filesystem;

// The matches are taken when the search starts, sorted by name, so that a search sees
// one consistent listing.
class FindSearch final : public KernelObject {
  public:
    explicit FindSearch(std::vector<WIN32_FIND_DATAW> found) : found_(std::move(found)) {}
    // Hands out the listing in order, one entry per call; once all are given it returns false on
    // this and every later call.
    bool Next(WIN32_FIND_DATAW& data) {
        if (next_ >= found_.size()) {
            return false;
        }
        data = found_[next_++];
        return true;
    }

  private:
    std::vector<WIN32_FIND_DATAW> found_;
    std::size_t next_ = 0;
};

// '*' matches any run of characters, '?' one character; letters match regardless of
// case. Greedy with one backtrack point, so long names cannot make it slow.
bool Matches(std::u16string_view pattern, std::u16string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    // starAt is the last '*' seen and resumeAt the name position where its run last ended; on a
    // mismatch the run takes one more character and matching starts again just after the star.
    std::size_t starAt = std::u16string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::u16string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name, so "a*" matches "a"; a leftover "?" does
    // not, so "a?" fails on "a".
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

WIN32_FIND_DATAW FindDataOf(const std::u16string& name, const struct stat& info) {
    const WIN32_FILE_ATTRIBUTE_DATA attributes = AttributeDataOf(info);
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = attributes.dwFileAttributes;
    data.ftCreationTime = attributes.ftCreationTime;
    data.ftLastAccessTime = attributes.ftLastAccessTime;
    data.ftLastWriteTime = attributes.ftLastWriteTime;
    data.nFileSizeHigh = attributes.nFileSizeHigh;
    data.nFileSizeLow = attributes.nFileSizeLow;
    // Names are cut to MAX_PATH - 1 units so that the zeroed last unit remains the terminator.
    const std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::copy_n(name.begin(), length, data.cFileName);
    return data;
}

std::vector<WIN32_FIND_DATAW> Search(const fs::path& folder, std::u16string_view pattern) {
    std::vector<std::pair<std::u16string, WIN32_FIND_DATAW>> found;
    std::error_code error;
    // A folder that cannot be opened sets error and yields no entries, so the listing is empty
    // rather than an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::u16string name = ToUtf16(entry.path().filename().string());
        struct stat info {};
        // stat follows links, so a link shows its target's attributes, and an entry whose stat
        // fails, such as a link to nothing, is left out.
        if (Matches(pattern, name) && ::stat(entry.path().c_str(), &info) == 0) {
            found.emplace_back(name, FindDataOf(name, info));
        }
    }
    // Sorted by CompareNoCase so the order does not depend on the order the host lists the folder
    // in.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return CompareNoCase(a.first, b.first) < 0; });
    std::vector<WIN32_FIND_DATAW> result;
    for (auto& item : found) {
        result.push_back(item.second);
    }
    return result;
}

}  // namespace
}  // namespace platform::kernel

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
    namespace kernel = platform::kernel;
    if (!lpFileName || !lpFindFileData) {
        kernel::Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::u16string path(lpFileName);
    const std::size_t split = path.find_last_of(u"\\/");
    // The folder keeps its trailing separator: "C:\dir\*.txt" splits into "C:\dir\" and "*.txt"; a
    // bare pattern leaves the folder empty.
    const std::u16string folder = split == std::u16string::npos ? u"" : path.substr(0, split + 1);
    std::u16string pattern = split == std::u16string::npos ? path : path.substr(split + 1);
    if (pattern == u"*.*") {
        pattern.resize(1);  // "*": as in Win32, "*.*" also matches names without a dot
    }
    const auto host = kernel::MapPathArgument(folder.c_str(), ERROR_PATH_NOT_FOUND);
    if (!host) {
        return INVALID_HANDLE_VALUE;
    }
    std::error_code error;
    // A missing folder and a path that names a file both report ERROR_PATH_NOT_FOUND.
    if (!std::filesystem::is_directory(*host, error)) {
        kernel::Fail(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_shared<kernel::FindSearch>(kernel::Search(*host, pattern));
    // An empty listing fails at once and makes no handle; otherwise the first match is already in
    // lpFindFileData and the handle goes on from the second.
    if (!search->Next(*lpFindFileData)) {
        kernel::Fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return kernel::AddObject(std::move(search));
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
    const auto search = platform::kernel::FindObjectOf<platform::kernel::FindSearch>(hFindFile);
    if (!search) {
        return FALSE;
    }
    if (!lpFindFileData) {
        return platform::kernel::Fail(ERROR_INVALID_PARAMETER);
    }
    // After the last entry every further call fails with ERROR_NO_MORE_FILES.
    return search->Next(*lpFindFileData) ? TRUE : platform::kernel::Fail(ERROR_NO_MORE_FILES);
}

BOOL FindClose(HANDLE hFindFile) {
    // Removes the handle; the listing lives on while a FindNextFileW call still holds its own
    // reference.
    return platform::kernel::RemoveObjectOf<platform::kernel::FindSearch>(hFindFile) ? TRUE : FALSE;
}
