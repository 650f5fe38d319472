// A scrolling list of messages in rich text: each message (CLVItem) is made of elements
// (a header, a body, ...), each a CItems with its own font and colour, laid out with word
// wrapping across text and pictures. Pictures that are not stopped animate on the clock.
//
// Built to stay quick with very long lists: a message is laid out only when it comes into
// view (until then its height is estimated), only what is visible is painted, and the
// animation timer runs only while an animating picture is visible. A long source's messages
// far from its end are estimated at first from the average of those near it, and from
// their own outlines while the list is idle.
//
// Input: the Up and Down keys scroll by a line, Left and Right by a page, taps and drags on
// the scroll bar scroll, a tap in the list gives it the focus.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLVItem.h"
#include "CLVItemSource.h"
#include "CString.h"
#include "HeightIndex.h"
#include "ListFonts.h"
#include "MessageLayout.h"
#include "VerticalScroller.h"
#include "win32/types.h"

namespace platform::automation {
struct AutomationPart;
}

class CListView {
  public:
    using CLVItem = ::CLVItem;
    using CLVItemElement = ::CLVItemElement;
    using CLVItems = std::vector<CLVItem>;

    static constexpr const WCHAR* kClassName = u"NUV_ListView";

    CListView();
    virtual ~CListView();
    CListView(const CListView&) = delete;
    CListView& operator=(const CListView&) = delete;

    // Creates the list's window over `rect` (parent client coordinates) as a child of
    // `parent`; WS_CHILD is added to `style`. Returns nonzero on success.
    int Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    HWND GetHWND() const { return window_; }

    // Changes the face and height (a LOGFONTW height) of every element of the messages
    // shown now; the Up and Down keys scroll by a line of this font.
    void SetFont(const CString& face, int height);

    // Appends a message of one element and returns its index. `wrap` zero keeps the
    // element's lines unbroken (cut at the right edge); `gap` nonzero leaves a small gap
    // above the message. The list does not scroll; the new message shows at the next
    // paint if it is in view.
    int AddItem(const CString& text, const LOGFONTW& font, COLORREF color, int wrap = 1,
                int gap = 1);
    // Appends an element to message `index`; `newLine` nonzero starts it on a line of its
    // own. Returns `index`, or -1 when there is no such message.
    int AddSubItem(int index, const CString& text, const LOGFONTW& font, COLORREF color,
                   int newLine = 1);
    // Appends the messages of `source`, each made only when it is laid out or drawn and let
    // go again out of view (CLVItemSource.h); the list keeps the source. The heights of the
    // messages nearest its end are estimated from their outlines at once, the others first
    // from the average of those and from their own outlines while the list is idle, a step
    // at a time (the view never moves for it, only the scroll bar). Otherwise they are
    // messages like any other: GetData copies them, SetFont changes them, and AddSubItem
    // adds to one (which the list then keeps whole).
    void AddItemSource(std::shared_ptr<const CLVItemSource> source);
    int GetItemCount() const { return static_cast<int>(items_.size()); }

    // A copy of the messages (the cached bitmaps stay with the list).
    CLVItems GetData() const;
    // Shows copies of `items` instead of the messages shown now, scrolled to the newest.
    void LoadData(const CLVItems& items);

    // Scrolls so that the last message's end is at the bottom; `redraw` nonzero repaints
    // at once.
    void ScrollToBottom(int redraw = 1);

    // Scrolls so that message `index` starts at the top of the view (or, near the end, as
    // high as the messages below it let it).
    void ScrollToItem(int index);
    // Makes message `index` of a source again, for a source that now makes it otherwise
    // (a mark moved onto it or off it).
    void RemakeItem(int index);

    // Once asked to, the list tells its parent of a tap on a message with
    // WM_COMMAND(MAKEWPARAM(id, kItemTapped), list window); GetTappedItem names the message.
    static constexpr WORD kItemTapped = 1;
    void NotifyTaps() { notifyTaps_ = true; }
    int GetTappedItem() const { return tappedItem_; }

    // The picture count: kept for the caller, which counts the pictures it builds.
    int GetGIFCount() const { return gifCount_; }
    void SetGIFCount(int count) { gifCount_ = count; }

    void Show(int show);
    void Enable(int enable);
    void SetFocus();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Messages made by a source: items_ [first, first + count).
    struct SourceRun {
        std::shared_ptr<const CLVItemSource> source;
        int first = 0;
        int count = 0;
        bool followsLineFont = false;  // SetFont was called after the run was added
        // Its first `averaged` messages still have the average height of the others as
        // their estimate; of those, the ones `settled` since (laid out or changed) keep
        // the height that gave them.
        int averaged = 0;
        std::vector<bool> settled;
        // The content width its messages are estimated at: the one when it was added, as for
        // a message added by itself, also for the estimates taken later.
        int estimateWidth = 1;
        // The last font an outline named, and its metrics: a source's messages mostly
        // share one.
        const LOGFONTW* measuredFont = nullptr;
        ListFonts::Metrics measured;
    };
    SourceRun* RunOf(int index);
    CLVItem MakeFrom(const SourceRun& run, int index) const;
    // Message `index`, made first when its source let it go.
    CLVItem& Item(int index);
    void ReleaseMadeOutside(int first, int end);
    // Gives `font` the face and height SetFont chose.
    void FollowLineFont(LOGFONTW& font) const;

    // Layout (ListViewLayout.cpp).
    // The margins on this screen; asked once, as the screen does not change.
    void MeasureSpacing();
    int ContentWidth() const;
    POINT ContentOrigin(const CLVItem& item) const;
    int EstimateHeight(int index);
    int EstimateLines(const ListFonts::Metrics& metrics, int length, int wrap, int width) const;
    int EstimateOutline(SourceRun& run, const CLVItemOutline& outline);
    // Heights of the run just added: its last messages from their outlines, the ones
    // before them from the average of those.
    void EstimateNewRun(SourceRun& run);
    // One idle step: the next averaged messages, from the end back, from their outlines.
    void EstimateSomeMore();
    bool EstimatesPending() const;
    void StartEstimating();
    void StopEstimating();
    void SetHeight(int index, int height);
    // Lays message `index` out at the current width if needed; returns its height.
    int LayOut(int index);
    // Lays message `index` out now, keeping its height and animated pictures.
    MessageLayout LayOutAgain(int index);
    void ForgetAllLayouts();

    // Scrolling (ListViewScroll.cpp).
    void ScrollBy(int pixels);
    void ScrollToPosition(std::int64_t position);
    void KeepBottomInView();
    // True when the end of the last message is in view.
    bool ShowsTheEnd() const;
    // After the layout changed: a view that showed the end before the change still does,
    // any other shows no blank below the last message.
    void KeepPlace(bool showedTheEnd);
    void ScrollToBottomNow();
    void UpdateScrollBar();
    void OnVScroll(WPARAM wParam);
    void OnKeyDown(UINT key);
    // The message shown at `y` (client coordinates), or -1 below the last one.
    int ItemAt(int y);
    void OnTap(int y);
    void Changed();  // the scroll bar and the picture need an update
    void ScrollBarChanged();

    // Painting (ListViewPaint.cpp).
    void Paint();
    // The message's bitmap, drawn if needed; null when it is too tall to keep as one.
    HBITMAP BitmapOf(int index);
    void DropBitmapsOutside(int first, int end);

    // The pictures in view with their codes, for the window tree of tests and scripts;
    // returns 1 when there are any.
    LRESULT NamePictures(std::vector<platform::automation::AutomationPart>& parts);

    // Animation (ListViewAnimation.cpp).
    void AnimateShownPictures();
    void RedrawInBitmap(CLVItem& item, const CLVAnimationPosition& position);
    void StopAnimation();

    HWND window_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int margin_ = 0;  // left and right of the text
    int gap_ = 0;     // above a message with a gap
    CLVItems items_;
    std::vector<SourceRun> runs_;  // in order of their first message
    std::vector<int> made_;        // messages made from a source, let go out of view
    HeightIndex heights_;
    VerticalScroller scroller_;  // the scroll bar, kept at the view's place
    ListFonts fonts_;
    LOGFONTW lineFont_{};
    int gifCount_ = 0;

    // The top of the view: message anchor_, of which anchorOffset_ pixels lie above it.
    int anchor_ = 0;
    int anchorOffset_ = 0;
    // The messages the last paint showed: [firstShown_, endShown_).
    int firstShown_ = 0;
    int endShown_ = 0;
    int shownTop_ = 0;             // where the first of them started
    std::vector<int> withBitmap_;  // messages that hold a cached bitmap
    bool scrollBarPending_ = false;
    bool repaintPending_ = false;  // the whole list is invalid already
    bool animationTimer_ = false;
    bool estimateTimer_ = false;
    bool notifyTaps_ = false;
    int tappedItem_ = -1;
};
