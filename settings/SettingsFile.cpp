#include "SettingsFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "FileHandle.h"
#include "ProgramFolder.h"
#include "SafeFileReplace.h"
#include "SetFileAside.h"
#include "win32/kernel.h"

namespace {

constexpr char16_t kSettingsFileName[] = u"nuv_pda.nuv";
constexpr DWORD kBodyChunk = 64 * 1024;

struct LoadOutcome {
    bool failed = false;   // the file was there but could not be loaded
    bool keepOff = false;  // ... and could not be set aside either: never write over it
    CString keptAs;        // where that file is now
};

LoadOutcome& Outcome() {
    static LoadOutcome outcome;
    return outcome;
}

// The bytes the file holds as far as this run knows (those it was loaded from or last
// saved as); nullopt when unknown. A save that would write the same leaves the file alone
// while it is there: a run that changed nothing neither rewrites nor syncs it at exit.
std::optional<std::vector<BYTE>>& KnownFileBytes() {
    static std::optional<std::vector<BYTE>> bytes;
    return bytes;
}

std::vector<BYTE> FileBytesOf(const CTLVCol& settings) {
    std::vector<BYTE> bytes = BuildSettingsHeader(settings);
    const std::vector<BYTE> body = settings.Serialize();
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Whether the file at `path` is there with the length of `bytes`: one removed, or holding
// more than them, is written again.
bool FileHasLengthOf(const CString& path, const std::vector<BYTE>& bytes) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExW(path, GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
           data.nFileSizeLow == bytes.size();
}

// Reads `length` bytes, growing the buffer only as they arrive: a damaged length, or a file
// that reports no size, must not allocate what the file does not hold.
bool ReadBody(FileHandle& file, DWORD length, std::vector<BYTE>& body) {
    while (body.size() < length) {
        const std::size_t at = body.size();
        const DWORD take = std::min<DWORD>(kBodyChunk, length - static_cast<DWORD>(at));
        body.resize(at + take);
        if (!file.ReadExact(body.data() + at, take)) {
            return false;
        }
    }
    return true;
}

enum class FileContent { Loaded, Empty, Damaged };

// `bytes` gets what the file holds when it loads.
FileContent ReadSettingsFile(FileHandle& file, CTLVCol& loaded, std::vector<BYTE>& bytes) {
    std::array<BYTE, kSettingsPrefixSize> prefix{};
    DWORD got = 0;
    if (!ReadFile(file.Get(), prefix.data(), kSettingsPrefixSize, &got, nullptr)) {
        return FileContent::Damaged;
    }
    if (got == 0) {
        return FileContent::Empty;
    }
    std::vector<BYTE> body;
    if (got < kSettingsPrefixSize || !ReadBody(file, SettingsBodyLength(prefix), body) ||
        ParseSettingsBody(body, loaded) != kSettingsDone) {
        return FileContent::Damaged;
    }
    bytes.assign(prefix.begin(), prefix.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return FileContent::Loaded;
}

// A file that is there but cannot be loaded is moved out of the way, so that the next save
// does not destroy what it holds; when even that fails, it is never written over.
void SetAside(const CString& path) {
    Outcome().failed = true;
    const std::optional<CString> keptAs = SetFileAside(path);
    Outcome().keepOff = !keptAs.has_value();
    Outcome().keptAs = keptAs.value_or(path);
}

}  // namespace

CTLVCol& GetSettingsCollection() {
    static CTLVCol settings;
    return settings;
}

CString GetSettingsPath() {
    const CString folder = GetProgramFolder();
    return folder.IsEmpty() ? CString() : folder + kSettingsFileName;
}

int LoadSettings() {
    Outcome() = {};
    KnownFileBytes().reset();
    const CString path = GetSettingsPath();
    if (path.IsEmpty()) {
        return kSettingsCannotOpen;
    }
    FileHandle file = FileHandle::Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!file.IsOpen()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            SetAside(path);
        }
        return kSettingsCannotOpen;
    }
    CTLVCol loaded;
    std::vector<BYTE> bytes;
    const FileContent content = ReadSettingsFile(file, loaded, bytes);
    file.Close();
    if (content == FileContent::Loaded) {
        KnownFileBytes() = std::move(bytes);
        GetSettingsCollection() = std::move(loaded);
        return kSettingsDone;
    }
    // An empty file holds nothing to keep; the next save simply replaces it.
    if (content == FileContent::Damaged) {
        SetAside(path);
    }
    return kSettingsShort;
}

bool SettingsFileFailedToLoad() {
    return Outcome().failed;
}

CString DamagedSettingsKeptAs() {
    return Outcome().keptAs;
}

int SaveSettings() {
    const CString path = GetSettingsPath();
    if (path.IsEmpty() || Outcome().keepOff) {
        return kSettingsCannotOpen;
    }
    std::vector<BYTE> bytes = FileBytesOf(GetSettingsCollection());
    if (bytes == KnownFileBytes() && FileHasLengthOf(path, bytes)) {
        return kSettingsDone;
    }
    KnownFileBytes().reset();
    switch (ReplaceFileSafely(path, {bytes})) {
        case FileReplaceResult::Done:
            KnownFileBytes() = std::move(bytes);
            return kSettingsDone;
        case FileReplaceResult::WriteFailed:
            return kSettingsShort;
        case FileReplaceResult::CannotCreate:
        case FileReplaceResult::CannotPutInPlace:
            break;
    }
    return kSettingsCannotOpen;
}
