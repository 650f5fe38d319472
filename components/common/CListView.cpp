// The list's window, its messages and the calls that change them.
#include "CListView.h"

#include <algorithm>
#include <cstring>

#include "WidgetClass.h"
#include "platform/automation_parts.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// ScrollBarChanged posts this once, however many changes happen before it arrives, so the scroll
// bar is updated once.
constexpr UINT kSyncScrollBarMessage = WM_USER + 1;
constexpr UINT_PTR kEstimateTimerId = 2;  // the animation's is 1
// An idle step of estimating is a fraction of a millisecond; the shortest timer period lets
// a hundred thousand messages settle within a quarter of a second.
constexpr UINT kEstimateStepMs = 10;

// A negative lfHeight asks for a character height of 12 units. sizeof includes the string's
// terminating zero, so the face name ends properly, and the rest stays zero from the initializer.
LOGFONTW DefaultLineFont() {
    LOGFONTW font{};
    font.lfHeight = -12;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return font;
}

// Cuts the face to LF_FACESIZE - 1 units and terminates it; a 40-unit face keeps its first 31
// units and gets a zero at index 31.
void CopyFace(WCHAR (&target)[LF_FACESIZE], const CString& face) {
    const std::size_t length = std::min<std::size_t>(face.Str().size(), LF_FACESIZE - 1);
    std::memcpy(target, face.Str().data(), length * sizeof(WCHAR));
    target[length] = 0;
}

}  // namespace

CListView::CListView() : lineFont_(DefaultLineFont()) {}

CListView::~CListView() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

// Returns 0 if a window already exists, if the class cannot be registered or if the window cannot
// be made. window_ itself is set during creation, by WindowProc's WM_CREATE branch, so it is set
// by the time the scroller attaches.
int CListView::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    MeasureSpacing();
    if (window_ != nullptr || !RegisterWidgetClass(kClassName, WindowProc) ||
        CreateWidgetWindow(kClassName, style, rect, parent, id, this) == nullptr) {
        return 0;
    }
    scroller_.Attach(window_);
    RECT client{};
    GetClientRect(window_, &client);
    clientWidth_ = client.right;
    clientHeight_ = client.bottom;
    KeepBottomInView();
    Changed();
    StartEstimating();
    return 1;
}

// WindowProc stores the CListView in GWL_USERDATA at WM_CREATE. Messages that arrive before that,
// or after WM_DESTROY clears the slot, go straight to DefWindowProcW.
LRESULT CALLBACK CListView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* list =
            static_cast<CListView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(list));
        list->window_ = window;
        return 0;
    }
    auto* list = reinterpret_cast<CListView*>(GetWindowLongW(window, GWL_USERDATA));
    if (list == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return list->OnMessage(message, wParam, lParam);
}

LRESULT CListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        // Reports the background as erased without painting it, leaving all drawing to WM_PAINT.
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE: {
            // A list that showed its end keeps showing it, also when a narrower width (the
            // scroll bar appearing) makes the messages taller.
            const bool showedTheEnd = ShowsTheEnd();
            clientWidth_ = LOWORD(lParam);
            clientHeight_ = HIWORD(lParam);
            KeepPlace(showedTheEnd);
            Changed();
            return 0;
        }
        case WM_SHOWWINDOW:
            // Hiding the window stops the animation; the message still goes on to DefWindowProcW.
            if (wParam == 0) {
                StopAnimation();
            }
            break;
        case kSyncScrollBarMessage:
            UpdateScrollBar();
            return 0;
        case WM_VSCROLL:
            OnVScroll(wParam);
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            PassTypedCharacterToParent(window_, wParam, lParam);
            return 0;
        case WM_GETDLGCODE:
            // Keeps the arrow keys from the dialog manager, so they reach WM_KEYDOWN.
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            ::SetFocus(window_);
            // Only the vertical coordinate of the tap is used.
            OnTap(GET_Y_LPARAM(lParam));
            return 0;
        case platform::automation::WM_AUTOMATION_PARTS:
            return NamePictures(*reinterpret_cast<platform::automation::AutomationParts*>(lParam));
        case WM_TIMER:
            // Both timers arrive here: kEstimateTimerId drives estimating, and any other id
            // advances the animated pictures.
            if (wParam == kEstimateTimerId) {
                EstimateSomeMore();
            } else {
                AnimateShownPictures();
            }
            return 0;
        case WM_DESTROY: {
            StopAnimation();
            StopEstimating();
            // The range 0 to 0 is empty, so every cached bitmap is deleted. The slot is cleared so
            // later messages get default handling, and the saved handle is passed on because
            // window_ is already null.
            DropBitmapsOutside(0, 0);
            HWND window = window_;
            SetWindowLongW(window, GWL_USERDATA, 0);
            window_ = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Only the height and the face are taken, so an element's weight and style survive; a bold header
// stays bold in the new face.
void CListView::FollowLineFont(LOGFONTW& font) const {
    font.lfHeight = lineFont_.lfHeight;
    std::memcpy(font.lfFaceName, lineFont_.lfFaceName, sizeof font.lfFaceName);
}

void CListView::SetFont(const CString& face, int height) {
    CopyFace(lineFont_.lfFaceName, face);
    lineFont_.lfHeight = height;
    // Read before the layouts are forgotten, so KeepPlace knows whether the end was in view.
    const bool showedTheEnd = ShowsTheEnd();
    // Only messages that hold elements are changed here. Released messages of a source get the
    // font when they are made again, through followsLineFont in MakeFrom.
    for (CLVItem& item : items_) {
        for (int index = 0; index < item.GetElementCount(); ++index) {
            FollowLineFont(item.GetElement(index).font);
        }
        item.ResetCachedSize();
    }
    for (SourceRun& run : runs_) {
        run.followsLineFont = true;
        run.measuredFont = nullptr;
    }
    ForgetAllLayouts();
    KeepPlace(showedTheEnd);
    Changed();
}

int CListView::AddItem(const CString& text, const LOGFONTW& font, COLORREF color, int wrap,
                       int gap) {
    CLVItem item;
    item.SetGap(gap);
    // A single element that starts its own line; the height appended to heights_ is only an
    // estimate until the message is laid out.
    item.AddElement({CItems(text), font, color, 1, wrap});
    items_.push_back(std::move(item));
    heights_.Append(EstimateHeight(GetItemCount() - 1));
    Changed();
    return GetItemCount() - 1;
}

void CListView::AddItemSource(std::shared_ptr<const CLVItemSource> source) {
    // A null source, or one with no messages, adds nothing.
    const int count = source != nullptr ? source->GetCount() : 0;
    if (count <= 0) {
        return;
    }
    const int first = GetItemCount();
    // The new messages start empty and are made on demand by Item. Each run starts at the current
    // end, which keeps runs_ ordered by first: after 10 messages, a source of 5 covers indexes 10
    // to 14.
    items_.resize(static_cast<std::size_t>(first) + static_cast<std::size_t>(count));
    SourceRun& run = runs_.emplace_back();
    run.source = std::move(source);
    run.first = first;
    run.count = count;
    EstimateNewRun(run);
    Changed();
}

CListView::SourceRun* CListView::RunOf(int index) {
    // upper_bound finds the first run that starts after `index`, so only the run before it can
    // hold it. With runs at 10 (count 5) and 20, index 12 gives the run at 10, while index 17
    // fails the count check and gives null: a message added by AddItem.
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), index,
                         [](int at, const SourceRun& run) { return at < run.first; });
    if (after == runs_.begin()) {
        return nullptr;
    }
    SourceRun& run = *std::prev(after);
    return index < run.first + run.count ? &run : nullptr;
}

CLVItem CListView::MakeFrom(const SourceRun& run, int index) const {
    // The source counts its messages from the run's start.
    CLVItem made = run.source->Make(index - run.first);
    if (run.followsLineFont) {
        for (int element = 0; element < made.GetElementCount(); ++element) {
            FollowLineFont(made.GetElement(element).font);
        }
    }
    return made;
}

CLVItem& CListView::Item(int index) {
    CLVItem& item = items_[static_cast<std::size_t>(index)];
    // An empty message inside a run is made now and recorded in made_, so ReleaseMadeOutside can
    // let it go again; its cached size survives AdoptElements.
    if (item.GetElementCount() == 0) {
        if (const SourceRun* run = RunOf(index)) {
            item.AdoptElements(MakeFrom(*run, index));
            made_.push_back(index);
        }
    }
    return item;
}

void CListView::ReleaseMadeOutside(int first, int end) {
    // Keeps the made messages in [first, end) and releases every other one. With made_ {3, 7, 50}
    // and the range 5 to 40, index 7 stays while 3 and 50 are released and forgotten; an index
    // past the current count is only forgotten.
    std::erase_if(made_, [&](int index) {
        if (index >= first && index < end) {
            return false;
        }
        if (index < GetItemCount()) {
            items_[static_cast<std::size_t>(index)].ReleaseElements();
        }
        return true;
    });
}

int CListView::AddSubItem(int index, const CString& text, const LOGFONTW& font, COLORREF color,
                          int newLine) {
    // An out-of-range index gives -1 and changes nothing.
    if (index < 0 || index >= GetItemCount()) {
        return -1;
    }
    // A message made by a source is kept whole from now on: the source would not make it
    // with this element.
    CLVItem& item = Item(index);
    std::erase(made_, index);
    item.AddElement({CItems(text), font, color, newLine, 1});
    item.ResetCachedSize();
    // The height is estimated afresh, since ResetCachedSize set the laid-out size to 0.
    SetHeight(index, EstimateHeight(index));
    Changed();
    return index;
}

void CListView::RemakeItem(int index) {
    // Only messages of a source can be made again. The next Item call rebuilds this one; it leaves
    // withBitmap_ because its bitmap went with its Shown.
    if (index < 0 || index >= GetItemCount() || RunOf(index) == nullptr) {
        return;
    }
    CLVItem& item = items_[static_cast<std::size_t>(index)];
    item.ReleaseElements();
    item.ResetCachedSize();
    std::erase(made_, index);
    std::erase(withBitmap_, index);
    Changed();
}

CListView::CLVItems CListView::GetData() const {
    // The copies carry no bitmaps. Each message of a run that is not made is filled here, so the
    // result holds every message whole.
    CLVItems data = items_;
    for (const SourceRun& run : runs_) {
        for (int index = run.first; index < run.first + run.count; ++index) {
            CLVItem& copy = data[static_cast<std::size_t>(index)];
            if (copy.GetElementCount() == 0) {
                copy.AdoptElements(MakeFrom(run, index));
            }
        }
    }
    return data;
}

void CListView::LoadData(const CLVItems& items) {
    // Animation and bitmaps are cleared while the old messages still exist. The sources are
    // dropped too, so none of the loaded messages is made or released again.
    StopAnimation();
    DropBitmapsOutside(0, 0);
    runs_.clear();
    made_.clear();
    items_ = items;
    ForgetAllLayouts();
    anchor_ = 0;
    anchorOffset_ = 0;
    firstShown_ = 0;
    endShown_ = 0;
    ScrollToBottomNow();
    Changed();
}

// Many changes in a row (a history being filled) update the scroll bar and ask for a paint
// once.
void CListView::Changed() {
    // Without a window nothing is queued; Create calls Changed once the window exists.
    if (window_ == nullptr) {
        return;
    }
    ScrollBarChanged();
    // While a repaint is pending, further changes do not invalidate the window again.
    if (!repaintPending_) {
        repaintPending_ = true;
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void CListView::ScrollBarChanged() {
    if (window_ != nullptr && !scrollBarPending_) {
        scrollBarPending_ = true;
        PostMessageW(window_, kSyncScrollBarMessage, 0, 0);
    }
}

void CListView::StartEstimating() {
    // Starts the timer only with a window, when it is not already running and there is something
    // left to estimate.
    if (window_ != nullptr && !estimateTimer_ && EstimatesPending()) {
        SetTimer(window_, kEstimateTimerId, kEstimateStepMs, nullptr);
        estimateTimer_ = true;
    }
}

void CListView::StopEstimating() {
    if (estimateTimer_ && window_ != nullptr) {
        KillTimer(window_, kEstimateTimerId);
    }
    // The flag is cleared even without a window, so a later StartEstimating can start the timer
    // again.
    estimateTimer_ = false;
}

void CListView::Show(int show) {
    if (window_ != nullptr) {
        ShowWindow(window_, show != 0 ? SW_SHOW : SW_HIDE);
    }
}

void CListView::Enable(int enable) {
    if (window_ != nullptr) {
        EnableWindow(window_, enable != 0 ? TRUE : FALSE);
    }
}

void CListView::SetFocus() {
    if (window_ != nullptr) {
        ::SetFocus(window_);
    }
}
