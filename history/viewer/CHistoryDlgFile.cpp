// What the viewer does with the history file as a whole: export it, export every history,
// remove it.
#include "CHistoryDlg.h"
#include "HistoryExportCommand.h"
#include "HistoryFolder.h"
#include "HistoryPath.h"
#include "HistoryRemoval.h"
#include "LocalisedText.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace {

constexpr INT_PTR kClosedAfterRemove = 2;

}  // namespace

void CHistoryDlg::OnExport() {
    ExportHistories(dialog_, {GetHistoryPath(contact_.key)}, ownLabel_, ExportScope::OneHistory);
}

void CHistoryDlg::OnExportAll() {
    ExportHistories(dialog_, ListHistoryFiles(), ownLabel_, ExportScope::AllHistories);
}

// The viewer closes once the history is gone, as there is nothing left to show.
void CHistoryDlg::OnRemove() {
    const CString question = LocalisedText(
        nuv::kRemoveQuestionText, {CountText(Finder().GetMessageCount()), contact_.displayName});
    if (MessageBoxW(dialog_, question, LocalisedText(nuv::kRemoveCaption),
                    MB_YESNO | MB_ICONWARNING) != IDYES) {
        return;
    }
    if (!RemoveHistory(contact_)) {
        Tell(nuv::kRemoveCaption, LocalisedText(nuv::kNotRemovedText));
        return;
    }
    EndDialog(dialog_, kClosedAfterRemove);
}
