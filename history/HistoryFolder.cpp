/*
 * Lists the files in the program folder's History subfolder whose names match 1_*.hlg, leaving out
 * directories, in the order the system's search returns them. An unknown program folder or a
 * failed search gives an empty list.
 */
#include "HistoryFolder.h"

#include "ProgramFolder.h"
#include "win32/kernel.h"

namespace {

constexpr char16_t kHistoryFolder[] = u"History\\";
constexpr char16_t kHistoryFiles[] = u"1_*.hlg";

}  // namespace

std::vector<CString> ListHistoryFiles() {
    std::vector<CString> files;
    const CString& program = GetProgramFolder();
    if (program.IsEmpty()) {
        return files;
    }
    const CString folder = program + kHistoryFolder;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(folder + kHistoryFiles, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            files.push_back(folder + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}
