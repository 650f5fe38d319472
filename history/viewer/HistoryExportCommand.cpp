/*
 * Exports histories as files in the export folder. ExportHistories makes the folder, asks once
 * whether existing exports may be replaced, then reads each history and writes a text and an HTML
 * file for it. While that runs, ExportProgress shows a line over the owner's top and a wait
 * cursor, both undone when it leaves scope. ExportTotals sums what was written, and a final
 * message reports histories, messages and damaged records skipped.
 */
#include "HistoryExportCommand.h"

#include <string>

#include "HistoryExportFile.h"
#include "HistoryFile.h"
#include "LocalisedText.h"
#include "ResourceIds.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace {

// Each history gives one file per format here; both MayWrite and ExportOne go through this list.
constexpr HistoryExportFormat kFormats[] = {HistoryExportFormat::Text, HistoryExportFormat::Html};
constexpr int kWaitFrames = 8;
constexpr int kWaitFrameMs = 125;

struct ExportTotals {
    std::size_t histories = 0;
    std::size_t messages = 0;
    std::size_t damaged = 0;
};

void Tell(HWND owner, const CString& text, UINT icon) {
    MessageBoxW(owner, text, LocalisedText(nuv::kExportCaption), MB_OK | icon);
}

// True when no export file is in the way, or the user lets them be replaced.
bool MayWrite(HWND owner, const std::vector<CString>& historyPaths) {
    // The first existing file found leads to the only question, and its answer covers every file;
    // with none found, nothing is asked.
    for (const CString& path : historyPaths) {
        for (const HistoryExportFormat format : kFormats) {
            const CString name = ExportFileName(path, format);
            if (ExportFileExists(name)) {
                return MessageBoxW(owner,
                                   LocalisedText(nuv::kReplaceExportQuestionText,
                                                 {name, CString(kExportFolder)}),
                                   LocalisedText(nuv::kExportCaption),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
            }
        }
    }
    return true;
}

// A line over the owner's top that names the export running, drawn at once since the
// export keeps the message loop waiting.
class ExportProgress {
  public:
    explicit ExportProgress(HWND owner) {
        RECT client{};
        GetClientRect(owner, &client);
        // The line is as tall as a caption and as wide as the owner's client area, at its top.
        const int height = GetSystemMetrics(SM_CYCAPTION);
        line_ = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, 0,
                                0, client.right, height, owner, nullptr, nullptr, nullptr);
        // The previous cursor is kept so the destructor can put it back.
        previousCursor_ =
            SetCursor(LoadAnimatedCursor(nullptr, nuv::kWaitCursor, kWaitFrames, kWaitFrameMs));
    }
    ~ExportProgress() {
        if (line_ != nullptr) {
            DestroyWindow(line_);
        }
        SetCursor(previousCursor_);
    }
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    void Show(const CString& text) {
        if (line_ != nullptr) {
            SetWindowTextW(line_, text);
            // Drawn now, as the export keeps the message loop from painting until it ends.
            UpdateWindow(line_);
        }
    }

  private:
    HWND line_ = nullptr;
    HCURSOR previousCursor_ = nullptr;
};

enum class ExportOutcome { Written, Unreadable, WriteFailed };

// Writes both exports of one history.
ExportOutcome ExportOne(const CString& path, const CString& ownLabel, ExportTotals& totals) {
    HistoryBytes history;
    if (ReadHistoryBytesAt(path, history) != kHistoryDone) {
        return ExportOutcome::Unreadable;
    }
    const HistoryExportWords words{
        LocalisedText(nuv::kExportTitleText,
                      {history.displayName + u" (" + history.contactKey + u")"}),
        LocalisedText(nuv::kExportReceivedText), LocalisedText(nuv::kExportSentText)};
    // Overwritten by each format, so the totals take the count of the last one, HTML.
    HistoryMessageCount count;
    for (const HistoryExportFormat format : kFormats) {
        std::string bytes;
        count = ExportHistory(history, history.displayName, ownLabel, words, format, bytes);
        if (!WriteExportFile(ExportFileName(path, format), bytes)) {
            return ExportOutcome::WriteFailed;
        }
    }
    // Totals grow only once both files are written; a history that fails adds nothing.
    totals.histories += 1;
    totals.messages += count.messages;
    totals.damaged += count.damaged;
    return ExportOutcome::Written;
}

}  // namespace

void ExportHistories(HWND owner, const std::vector<CString>& historyPaths, const CString& ownLabel,
                     ExportScope scope) {
    const CString folder(kExportFolder);
    if (!MakeExportFolder()) {
        Tell(owner, LocalisedText(nuv::kExportFailedText, {folder}), MB_ICONWARNING);
        return;
    }
    if (!MayWrite(owner, historyPaths)) {
        return;
    }
    ExportTotals totals;
    {
        ExportProgress progress(owner);
        for (std::size_t index = 0; index < historyPaths.size(); ++index) {
            const CString& path = historyPaths[index];
            progress.Show(LocalisedText(nuv::kExportingText,
                                        {CountText(index + 1), CountText(historyPaths.size())}));
            // Of all histories, one that cannot be read is left out; the others go on.
            switch (ExportOne(path, ownLabel, totals)) {
                case ExportOutcome::Written:
                    break;
                case ExportOutcome::Unreadable:
                    // For a single history an unreadable file ends the export with a warning; for
                    // all histories it is skipped.
                    if (scope == ExportScope::OneHistory) {
                        Tell(owner, LocalisedText(nuv::kNothingToExportText), MB_ICONWARNING);
                        return;
                    }
                    break;
                // A failed write stops the whole export, whatever the scope; files already written
                // stay.
                case ExportOutcome::WriteFailed:
                    Tell(owner, LocalisedText(nuv::kExportFailedText, {folder}), MB_ICONWARNING);
                    return;
            }
        }
    }
    // All histories report histories and messages; one history reports only its messages.
    CString text = scope == ExportScope::AllHistories
                       ? LocalisedText(nuv::kExportedAllText, {CountText(totals.histories),
                                                               CountText(totals.messages), folder})
                       : LocalisedText(nuv::kExportedText, {CountText(totals.messages), folder});
    if (totals.damaged > 0) {
        text += u"\n";
        text += LocalisedText(nuv::kDamagedSkippedText, {CountText(totals.damaged)});
    }
    Tell(owner, text, MB_ICONINFORMATION);
}
