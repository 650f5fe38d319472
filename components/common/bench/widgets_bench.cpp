// Costs of the rich-text widgets: decoding the smileys (first load and a shared re-load),
// a conversation of 30 messages with 10 smileys each, and a history of 100,000 messages
// (filling, scrolling to its end, one paint).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CGIFImage.h"
#include "CGIFItem.h"
#include "CListView.h"
#include "FileHandle.h"
#include "GifPictureCache.h"
#include "platform/device_paths.h"
#include "platform/surface.h"
#include "win32/user.h"

namespace {

const std::u16string kSmileyFolder = u"\\Program Files\\NUV\\Smilies\\Animated\\";

// The device image the build installs: the smileys are the program's own.
std::vector<std::u16string> SmileyPaths() {
    platform::device::SetRoot(NUV_DEVICE_IMAGE);
    std::vector<std::u16string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(NUV_DEVICE_IMAGE) / "Program Files/NUV/Smilies/Animated")) {
        const std::string name = entry.path().filename().string();
        paths.push_back(kSmileyFolder + std::u16string(name.begin(), name.end()));
    }
    return paths;
}

std::vector<std::uint8_t> ReadDeviceFile(const std::u16string& path) {
    FileHandle file = FileHandle::Open(path.c_str(), GENERIC_READ, OPEN_EXISTING);
    return file.ReadAll().value_or(std::vector<std::uint8_t>{});
}

// Every smiley read and decoded from scratch (a cache of its own each time).
void BM_DecodeEverySmileyFirstLoad(benchmark::State& state) {
    const std::vector<std::u16string> paths = SmileyPaths();
    for (auto _ : state) {
        GifPictureCache fresh(64u * 1024 * 1024);
        for (const std::u16string& path : paths) {
            benchmark::DoNotOptimize(fresh.Get(ReadDeviceFile(path)));
        }
    }
    state.SetLabel(std::to_string(paths.size()) + " smileys");
}
BENCHMARK(BM_DecodeEverySmileyFirstLoad)->Unit(benchmark::kMicrosecond);

// Every smiley loaded again once decoded: a file read and a lookup each.
void BM_LoadEverySmileyShared(benchmark::State& state) {
    const std::vector<std::u16string> paths = SmileyPaths();
    for (const std::u16string& path : paths) {
        CGIFImage().Load(path.c_str());
    }
    for (auto _ : state) {
        for (const std::u16string& path : paths) {
            CGIFImage image;
            benchmark::DoNotOptimize(image.Load(path.c_str()));
        }
    }
    state.SetLabel(std::to_string(paths.size()) + " smileys");
}
BENCHMARK(BM_LoadEverySmileyShared)->Unit(benchmark::kMicrosecond);

LOGFONTW Font() {
    LOGFONTW font{};
    font.lfHeight = -12;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return font;
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A 240 x 320 screen with a main window holding one list over all of it.
class Screen {
  public:
    Screen() {
        platform::gdi::Display() = {240, 320, 96};
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PlainProc;
        windowClass.lpszClassName = u"Bench Main";
        RegisterClassW(&windowClass);
        parent_ = CreateWindowExW(0, u"Bench Main", u"Main", WS_VISIBLE | WS_POPUP, 0, 0, 240, 320,
                                  nullptr, nullptr, nullptr, nullptr);
        list_ = std::make_unique<CListView>();
        list_->Create(WS_VISIBLE, {0, 0, 240, 320}, parent_, 12345);
    }
    ~Screen() {
        list_.reset();
        DestroyWindow(parent_);
    }
    CListView& List() { return *list_; }
    void Paint() {
        InvalidateRect(list_->GetHWND(), nullptr, FALSE);
        UpdateWindow(list_->GetHWND());
    }

  private:
    HWND parent_ = nullptr;
    std::unique_ptr<CListView> list_;
};

// 30 messages, each a header and a body of text with 10 smileys.
CListView::CLVItems Conversation(const std::vector<std::u16string>& smileys) {
    CListView::CLVItems messages;
    for (int number = 0; number < 30; ++number) {
        CLVItem message;
        message.AddElement({CItems(CString(u"Alice : ")), Font(), RGB(255, 0, 0)});
        CLVItemElement body{CItems(), Font(), 0};
        for (int picture = 0; picture < 10; ++picture) {
            body.items.AddText(u"word ");
            auto item = std::make_unique<CGIFItem>();
            item->GetImage().Load(
                smileys[static_cast<std::size_t>(number * 10 + picture) % smileys.size()].c_str());
            body.items.Add(std::move(item));
        }
        message.AddElement(std::move(body));
        messages.push_back(std::move(message));
    }
    return messages;
}

// Layout of every message and one full paint (LoadData lays out what is in view).
void BM_Conversation30x10LayoutAndPaint(benchmark::State& state) {
    const CListView::CLVItems messages = Conversation(SmileyPaths());
    Screen screen;
    for (auto _ : state) {
        CListView::CLVItems fresh = messages;  // no layout kept
        for (CLVItem& message : fresh) {
            message.ResetCachedSize();
        }
        screen.List().LoadData(fresh);
        screen.Paint();
    }
}
BENCHMARK(BM_Conversation30x10LayoutAndPaint)->Unit(benchmark::kMicrosecond);

constexpr int kHistory = 100000;

void FillHistory(CListView& list) {
    const LOGFONTW font = Font();
    for (int number = 0; number < kHistory; ++number) {
        const int index = list.AddItem(u"Alice (12.03.2024 10:15) : ", font, RGB(255, 0, 0), 1, 1);
        list.AddSubItem(index, u"See you at the station at five, the usual place", font, 0, 1);
    }
}

void BM_History100kAddItems(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.List().LoadData({});
        state.ResumeTiming();
        FillHistory(screen.List());
    }
}
BENCHMARK(BM_History100kAddItems)->Unit(benchmark::kMillisecond);

void BM_History100kScrollToBottom(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.List().LoadData({});
        FillHistory(screen.List());
        state.ResumeTiming();
        screen.List().ScrollToBottom(0);
    }
}
BENCHMARK(BM_History100kScrollToBottom)->Iterations(20)->Unit(benchmark::kMicrosecond);

// One paint of the list at its end: with range(0) set the first paint after filling (every
// message in view drawn into its bitmap), else a repaint from the bitmaps.
void BM_History100kOnePaint(benchmark::State& state) {
    const bool first = state.range(0) != 0;
    Screen screen;
    FillHistory(screen.List());
    screen.List().ScrollToBottom(0);
    screen.Paint();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            screen.List().LoadData({});
            FillHistory(screen.List());
            screen.List().ScrollToBottom(0);
            state.ResumeTiming();
        }
        screen.Paint();
    }
    state.SetLabel(first ? "first paint" : "repaint");
}
BENCHMARK(BM_History100kOnePaint)->Arg(1)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_History100kOnePaint)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
