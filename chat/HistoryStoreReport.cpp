/*
 * A static flag remembers that the user was told. A stored message clears it, so the next failure
 * brings up the box again.
 */
#include "HistoryStoreReport.h"

#include "CLocalizationManager.h"
#include "StringIds.h"
#include "win32/user.h"

namespace nuv {

void ReportHistoryStore(bool stored, HWND owner) {
    static bool told = false;
    if (stored || told) {
        told = told && !stored;
        return;
    }
    told = true;
    MessageBoxW(owner, CLocalizationManager::GetString(kHistoryNotSavedText),
                CLocalizationManager::GetString(kHistoryNotSavedCaption), MB_OK | MB_ICONWARNING);
}

}  // namespace nuv
