/*
 * Moves a file to the first free name in its set-aside series, and deletes the whole series.
 */
#include "SetFileAside.h"

#include <string>

#include "win32/kernel.h"

namespace {

constexpr char16_t kSetAsideSuffix[] = u".bad";
constexpr int kSetAsideNames = 9;

// "<path>.bad" for the first copy, "<path>.bad2" and on for later ones.
CString SetAsideName(const CString& path, int number) {
    CString name = path + kSetAsideSuffix;
    if (number > 1) {
        const std::string digits = std::to_string(number);
        name += CString(std::u16string(digits.begin(), digits.end()));
    }
    return name;
}

}  // namespace

std::optional<CString> SetFileAside(const CString& path) {
    for (int number = 1; number <= kSetAsideNames; ++number) {
        const CString name = SetAsideName(path, number);
        // Names are tried in order. A name already in use moves on to the next one, and any other
        // failure stops at once.
        if (MoveFileW(path, name)) {
            return name;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool RemoveSetAsideCopies(const CString& path) {
    bool allGone = true;
    for (int number = 1; number <= kSetAsideNames; ++number) {
        allGone &=
            DeleteFileW(SetAsideName(path, number)) || GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    return allGone;
}
