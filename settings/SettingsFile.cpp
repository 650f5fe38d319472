#include "SettingsFile.h"

#include <algorithm>
#include <array>

#include "FileHandle.h"
#include "ProgramFolder.h"
#include "SafeFileReplace.h"
#include "SetFileAside.h"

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

FileContent ReadSettingsFile(FileHandle& file, CTLVCol& loaded) {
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
    const FileContent content = ReadSettingsFile(file, loaded);
    file.Close();
    if (content == FileContent::Loaded) {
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
    const CTLVCol& settings = GetSettingsCollection();
    const std::vector<BYTE> header = BuildSettingsHeader(settings);
    const std::vector<BYTE> body = settings.Serialize();
    switch (ReplaceFileSafely(path, {header, body})) {
        case FileReplaceResult::Done:
            return kSettingsDone;
        case FileReplaceResult::WriteFailed:
            return kSettingsShort;
        case FileReplaceResult::CannotCreate:
        case FileReplaceResult::CannotPutInPlace:
            break;
    }
    return kSettingsCannotOpen;
}
