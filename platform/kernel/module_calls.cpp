// The program's module: its device path, its handle and its custom resources; the
// system version and debug output.
#include <algorithm>
#include <string>

#include "kernel/case_fold.h"
#include "kernel/trace.h"
#include "kernel/win32_errors.h"
#include "platform/device_paths.h"
#include "platform/resources.h"
#include "platform/utf.h"
#include "win32/kernel.h"

namespace platform::kernel {
namespace {

// The version numbers that GetVersionExW reports.
constexpr DWORD kSystemMajor = 4;
constexpr DWORD kSystemMinor = 21;
constexpr DWORD kSystemBuild = 1088;

// A null module means the main resource module; the result is null when the handle names no known
// resource module.
const ResourceModule* ModuleOrMain(HMODULE module) {
    return FindResourceModule(module ? module : MainResourceModule());
}

// Resource names and types: small integers are keyed "#<id>".
std::u16string ResourceKey(LPCWSTR name) {
    // For example, an id of 101 gives "#101", so integer and string names share one key space.
    if (IS_INTRESOURCE(name)) {
        return u"#" + ToUtf16(std::to_string(RESOURCE_ID(name)));
    }
    return name;
}

// A linear search, since keys must match apart from case; it returns map.end() when nothing
// matches.
template <class Map>
auto FindNoCase(const Map& map, const std::u16string& key) {
    return std::find_if(map.begin(), map.end(),
                        [&](const auto& item) { return CompareNoCase(item.first, key) == 0; });
}

// An HRSRC is the address of the resource's byte vector inside its module, as FindResourceW makes
// it.
const std::vector<BYTE>* ResourceData(HRSRC resource) {
    return reinterpret_cast<const std::vector<BYTE>*>(resource);
}

}  // namespace
}  // namespace platform::kernel

namespace kernel = platform::kernel;
using kernel::Fail;

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    if (!kernel::ModuleOrMain(hModule)) {
        Fail(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    // Every module handle that resolves gets the same path; only unknown handles fail.
    const std::u16string_view path = platform::device::kModulePath;
    if (!lpFilename || nSize == 0) {
        Fail(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A short buffer gets the truncated path, terminated, and the buffer size.
    const DWORD copied = std::min<DWORD>(static_cast<DWORD>(path.size()), nSize - 1);
    std::copy_n(path.begin(), copied, lpFilename);
    lpFilename[copied] = u'\0';
    // Example: a 30-character path with nSize 10 copies 9 characters plus the terminator, and the
    // call returns 10.
    if (copied < path.size()) {
        Fail(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    return copied;
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
    if (!lpModuleName) {
        return platform::MainResourceModule();
    }
    const std::u16string_view path = platform::device::kModulePath;
    // With no backslash, rfind gives npos, and npos + 1 wraps to 0, so fileName is the whole path.
    const std::u16string_view fileName = path.substr(path.rfind(u'\\') + 1);
    if (kernel::CompareNoCase(lpModuleName, path) == 0 ||
        kernel::CompareNoCase(lpModuleName, fileName) == 0) {
        return platform::MainResourceModule();
    }
    Fail(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
    const platform::ResourceModule* module = kernel::ModuleOrMain(hModule);
    if (!module || !lpName || !lpType) {
        // A missing module is reported before a missing name or type.
        Fail(module ? ERROR_INVALID_PARAMETER : ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const auto type = kernel::FindNoCase(module->custom, kernel::ResourceKey(lpType));
    if (type == module->custom.end()) {
        Fail(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const auto item = kernel::FindNoCase(type->second, kernel::ResourceKey(lpName));
    if (item == type->second.end()) {
        Fail(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<std::vector<BYTE>*>(&item->second));
}

// Resources need no loading, so the HRSRC itself serves as the HGLOBAL; a null one still comes
// back null, with the error set.
HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo) {
        Fail(ERROR_RESOURCE_DATA_NOT_FOUND);
    }
    return hResInfo;
}

LPVOID LockResource(HGLOBAL hResData) {
    if (!hResData) {
        return nullptr;
    }
    const auto& data = *kernel::ResourceData(static_cast<HRSRC>(hResData));
    return const_cast<BYTE*>(data.data());
}

// A null handle fails with size 0, which is also the size of an empty resource.
DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo) {
        Fail(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(kernel::ResourceData(hResInfo)->size());
}

BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
    if (!lpVersionInformation) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // Only the exact size of OSVERSIONINFOW is accepted; any other size fails without writing
    // anything.
    if (lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    *lpVersionInformation = OSVERSIONINFOW{};
    // The struct was zeroed just above, so fields not set here, such as szCSDVersion, read as
    // zero.
    lpVersionInformation->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    lpVersionInformation->dwMajorVersion = kernel::kSystemMajor;
    lpVersionInformation->dwMinorVersion = kernel::kSystemMinor;
    lpVersionInformation->dwBuildNumber = kernel::kSystemBuild;
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_CE;
    return TRUE;
}

void OutputDebugStringW(LPCWSTR lpOutputString) {
    // Strings are converted to UTF-8 and written only while trace output has a listener; a null
    // string is ignored.
    if (lpOutputString && platform::trace::Listening()) {
        platform::trace::Write(platform::ToUtf8(lpOutputString));
    }
}
