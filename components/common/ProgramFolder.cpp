#include "ProgramFolder.h"

#include "win32/kernel.h"

namespace {

CString ReadProgramFolder() {
    WCHAR module[255] = {};
    const DWORD length = GetModuleFileNameW(nullptr, module, 255);
    if (length == 0 || length >= 255) {
        return CString();
    }
    const CString path(module, static_cast<int>(length));
    int lastSeparator = -1;
    for (int found = path.Find(u"\\"); found >= 0; found = path.Find(u"\\", found + 1)) {
        lastSeparator = found;
    }
    return path.SubString(0, lastSeparator + 1);
}

}  // namespace

const CString& GetProgramFolder() {
    // Asked for every received message (its sound, its history file). Never destroyed: a
    // thread may still ask while the process exits.
    static const CString* const folder = new CString(ReadProgramFolder());
    return *folder;
}
