// Opening a long history in the viewer's list: the file read into records, every record
// added to the list, the list scrolled to the newest and painted once; next to a plain
// read of the same file. Then paging through the whole list from the end to the start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CListView.h"
#include "FileHandle.h"
#include "HistoryFile.h"
#include "HistoryFinder.h"
#include "HistoryMessages.h"
#include "HistoryPath.h"
#include "platform/device_paths.h"
#include "platform/surface.h"
#include "win32/user.h"

namespace {

const HistoryContact kContact{CString(u"281045"), CString(u"Anna Berg")};
const CString kOwnLabel(u"Me");
const CString kText(u"A message of ordinary length, with a smiley :-) and a few more words.");
// The oldest message alone holds it: finding it scans the whole history.
const CString kOldestText(u"Treffen wir uns am Dom? Grüße aus Köln");
const HistoryQuery kQuery{CString(u"grusse aus koln")};

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

LOGFONTW LineFont() {
    LOGFONTW font{};
    font.lfHeight = -14;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return font;
}

// A device with one history file per size asked for, and a 240 x 320 screen.
class BenchDevice {
  public:
    BenchDevice() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuv-viewer-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root_ = pattern;
        platform::device::SetRoot(root_);
        std::filesystem::create_directories(root_ / "Program Files" / "NUV" / "History");
        platform::gdi::Display() = {240, 320, 96};
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PlainProc;
        windowClass.lpszClassName = u"Viewer Bench";
        RegisterClassW(&windowClass);
        parent_ = CreateWindowExW(0, u"Viewer Bench", u"History", WS_VISIBLE | WS_POPUP, 0, 0, 240,
                                  294, nullptr, nullptr, nullptr, nullptr);
    }
    ~BenchDevice() {
        DestroyWindow(parent_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // A history of exactly `messages` records, sent and received in turn; the oldest holds
    // kOldestText.
    void MakeHistory(int messages) {
        if (messages == messages_) {
            return;
        }
        DeleteFileW(GetHistoryPath(kContact.key));
        for (int i = 0; i < messages; ++i) {
            AppendHistoryMessage(kContact, i % 2 == 0 ? kReceivedMessageFlags : kSentMessageFlags,
                                 1700000000 + static_cast<DWORD>(i), i == 0 ? kOldestText : kText);
        }
        messages_ = messages;
    }
    HWND Parent() const { return parent_; }

  private:
    std::filesystem::path root_;
    HWND parent_ = nullptr;
    int messages_ = 0;
};

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

// What the viewer does from opening to its first painted screen.
std::unique_ptr<CListView> OpenHistory() {
    auto list = std::make_unique<CListView>();
    list->Create(WS_VISIBLE | WS_VSCROLL, {0, 0, 240, 294}, Device().Parent(), 12345);
    HistoryBytes history;
    ReadHistoryBytes(kContact, history);
    list->AddItemSource(
        std::make_shared<HistoryMessages>(std::make_shared<const HistoryBytes>(std::move(history)),
                                          kContact.displayName, kOwnLabel, LineFont()));
    list->ScrollToBottom(1);
    return list;
}

void BM_OpenHistoryToFirstPaint(benchmark::State& state) {
    Device().MakeHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CListView> list = OpenHistory();
        benchmark::DoNotOptimize(list->GetItemCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryToFirstPaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The floor for opening: the whole file read once.
void BM_PlainReadOfTheFile(benchmark::State& state) {
    Device().MakeHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FileHandle file =
            FileHandle::Open(GetHistoryPath(kContact.key), GENERIC_READ, OPEN_EXISTING);
        benchmark::DoNotOptimize(file.ReadAll());
    }
}
BENCHMARK(BM_PlainReadOfTheFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Finding words that only the oldest message holds, in a history opened in the viewer's
// list, until the match is marked, scrolled into view and painted.
void BM_FindToFirstMatchOnScreen(benchmark::State& state) {
    Device().MakeHistory(static_cast<int>(state.range(0)));
    auto list = std::make_unique<CListView>();
    list->Create(WS_VISIBLE | WS_VSCROLL, {0, 0, 240, 294}, Device().Parent(), 12345);
    auto history = std::make_shared<HistoryBytes>();
    ReadHistoryBytes(kContact, *history);
    auto messages =
        std::make_shared<HistoryMessages>(history, kContact.displayName, kOwnLabel, LineFont());
    list->AddItemSource(messages);
    list->ScrollToBottom(1);
    for (auto _ : state) {
        const HistoryFinder finder(*history);
        const std::optional<int> found = finder.FindOlder(kQuery, finder.GetMessageCount());
        if (!found) {
            state.SkipWithError("the words were not found");
            return;
        }
        messages->Mark(*found, *kQuery.FindIn(finder.TextOf(*found)));
        list->RemakeItem(*found);
        list->ScrollToItem(*found);
        UpdateWindow(list->GetHWND());
        state.PauseTiming();
        messages->Unmark();
        list->RemakeItem(*found);
        list->ScrollToBottom(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindToFirstMatchOnScreen)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor for finding: a plain scan of the file's bytes, as the viewer holds them, for
// the words as typed, which the bytes never hold as they are, so that every byte is seen.
void BM_PlainScanOfTheFile(benchmark::State& state) {
    Device().MakeHistory(static_cast<int>(state.range(0)));
    HistoryBytes history;
    ReadHistoryBytes(kContact, history);
    const std::string typed = kQuery.GetText().ToUTF8();
    const std::string_view bytes(reinterpret_cast<const char*>(history.file.data()),
                                 history.file.size());
    for (auto _ : state) {
        if (bytes.find(typed) != std::string_view::npos) {
            state.SkipWithError("the scan found what no byte holds");
            return;
        }
    }
}
BENCHMARK(BM_PlainScanOfTheFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// Page by page from the newest message to the oldest, painting every page.
void BM_PageThroughWholeHistory(benchmark::State& state) {
    Device().MakeHistory(static_cast<int>(state.range(0)));
    std::unique_ptr<CListView> list = OpenHistory();
    HWND window = list->GetHWND();
    for (auto _ : state) {
        state.PauseTiming();
        list->ScrollToBottom(1);
        state.ResumeTiming();
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        int pages = 0;
        do {
            GetScrollInfo(window, SB_VERT, &info);
            SendMessageW(window, WM_KEYDOWN, VK_LEFT, 0);
            UpdateWindow(window);
            ++pages;
        } while (info.nPos > 0);
        state.counters["pages"] = pages;
    }
}
BENCHMARK(BM_PageThroughWholeHistory)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
