// The contact list window: the contacts and groups of every logged-in protocol as one
// list of equal rows, painted off-screen, scrolled by pixels, with a row selection, and
// kept in step with the protocol's contact events.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CCLGroupEntry.h"
#include "CCLStatusItem.h"
#include "CString.h"
#include "ContactListOptions.h"
#include "DrawnContactRows.h"
#include "ListCanvas.h"
#include "RowLayout.h"
#include "RowLooks.h"
#include "win32/types.h"

class CCLItem;
class CCLGroup;
class CContactList;
class CREDAzezovev;

namespace nuv {

// Rebuilds the parent's soft-key menu bar for `row` (null: no row) and records the new bar
// in the control (SetMenuBar). The main window supplies it.
using MenuBarRebuilder =
    std::function<void(class CContactListCtrl& control, HWND parent, CItemInterface* row)>;

inline constexpr LPCWSTR kContactListClassName = u"Contact List Wnd Class";
inline constexpr COLORREF kContactListBackground = 0xFFE0E0;
inline constexpr UINT_PTR kBlinkTimerId = 1;
inline constexpr UINT kBlinkPeriodMs = 500;

class CContactListCtrl {
  public:
    explicit CContactListCtrl(const ContactListOptions& options = {});
    CContactListCtrl(const CContactListCtrl&) = delete;
    CContactListCtrl& operator=(const CContactListCtrl&) = delete;
    virtual ~CContactListCtrl();

    void SetMenuBarRebuilder(MenuBarRebuilder rebuilder) { rebuildMenuBar_ = std::move(rebuilder); }
    HWND GetMenuBar() const { return menuBar_; }
    void SetMenuBar(HWND menuBar) { menuBar_ = menuBar; }

    // Window.
    int Create(DWORD style, const RECT& rect, HWND parent);
    HWND GetWindow() const { return window_; }
    void SetFont(const FontDescription& font);
    void SelectRow(int row);
    void ActivateSelection();
    void UpdateScrollRange();
    void EnsureSelectionVisible();
    void Invalidate();

    // Row model.
    CItemInterface* GetSelectedItem();
    int GetRowCount();
    CCLGroup* FindGroup(CCLItem* item) const;
    CCLGroupEntry* FindGroupEntry(const CCLGroup* group) const;
    bool IsPinned(const CItemInterface* item) const;

    // Updates from the protocol and the display switches.
    void AttachContactList(CREDAzezovev* protocol, const CContactList* contactList);
    void UpdateInfo();
    void AddContact(CCLItem* item);
    void ContactLogin(CCLItem* item);
    void ContactLogoff(CCLItem* item);
    // Also a contact moved to another group.
    void UpdateContact(CCLItem* item);
    void DeleteContact(CCLItem* item);
    // A group came or went: the groups' rows are made again, each contact where it was
    // (online, pinned) and each group as expanded as it was.
    void GroupsChanged();
    void MessageArrived(CCLItem* item);
    void MessagesRead(CCLItem* item);
    void SetHideOffline(int hide);
    void SetShowGroups(int show);
    // The line an empty list shows in place of rows (how to connect while not connected);
    // empty for none.
    void SetEmptyListHint(const CString& hint);

    int GetHideOffline() const { return hideOffline_; }
    int GetShowGroups() const { return showGroups_; }
    int GetSelectedRow() const { return selectedRow_; }
    int GetRowHeight() const { return rowHeight_; }
    int GetRowsLaidOut() const { return rowsLaidOut_; }
    // The rows whose picture is cached now.
    int CountRowImages();
    bool IsRepaintPending() const { return repaintPending_ != 0; }
    const FontDescription& GetFont() const { return font_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    RowLayoutSource LayoutSource();
    std::vector<RowSegment> Layout();
    // The layout (see BuildRowLayout) built into `kept`, one of the vectors kept for the
    // layouts built on every event and paint, so that they allocate nothing.
    const std::vector<RowSegment>& KeptLayout(std::vector<RowSegment>& kept,
                                              int throughRow = std::numeric_limits<int>::max());
    void ForEachTree(const std::function<void(CCLItemsBinTree&)>& action);
    void DropAllImages();
    // A row's picture is cached for the next time it is shown, but only a few screens' worth
    // are kept: scrolling through a long list must not keep a picture of every row.
    int MostRowImages() const;
    void RebuildMenuBar(CItemInterface* row);
    void RedrawNow();
    void InvalidateWithoutErase();
    // Every change to what the list shows goes through here: the area is marked stale in
    // the kept picture as well as invalidated (null: all of it).
    void InvalidateArea(const RECT* area);
    // The area of the kept picture no longer shows what the list holds; the window is not
    // invalidated.
    void MarkStale(const RECT& area);
    // Rows `first` to `last`, in either order, where the window shows them.
    RECT RowsArea(int first, int last) const;
    // The selection moved from row `from` to the selected row.
    void InvalidateSelectionMove(int from);

    // The rows the window shows, taken before a change to one contact so that only the rows
    // the change reaches are painted again.
    struct RowsOnScreen {
        int scroll = 0;
        int selectedRow = 0;
        int firstRow = 0;
        std::vector<RowLook> looks;
    };
    RowsOnScreen LookOfRowsOnScreen();
    // Invalidates the rows that look different from `before` and those showing `changed`;
    // all of them when the list scrolled or the selection moved meanwhile.
    void InvalidateChangedRows(const RowsOnScreen& before, const CItemInterface* changed);
    // The same for the looks `after` of the rows: given `before` itself when nothing but
    // `changed` can have changed, the rows showing it.
    void InvalidateRowsBetween(const RowsOnScreen& before, const RowsOnScreen& after,
                               const CItemInterface* changed);
    // Row `index` of `rows`, showing `changed` where it did, is the only row a change reached:
    // when the kept picture holds that row up to date and the change altered nothing there
    // but the contact's status icon, the icon alone is drawn again and invalidated. False
    // when the whole row has to be painted again.
    bool RedrawStatusIconOnly(const RowsOnScreen& rows, int index, const CItemInterface* changed);
    int ClientHeight() const;
    int ScrollPosition() const;
    void SetScrollPosition(int position);

    void Paint();
    void OnKeyDown(UINT key);
    void OnTap(POINT point);
    void OnTimer();
    void OnVScroll(WPARAM wParam);
    CCLGroupEntry* SelectedGroupEntry();

    // The protocol changed the item's status or name before it told the list: each tree
    // that holds it checks whether it is still in order around it.
    void NoteOrderChange(const CCLItem* item);
    // Where the item sits in each tree an update to it takes it out of and puts it back into
    // (`entry`: its group's), by CBinTree::PlaceOf. The same places before and after mean
    // every row but the item's own shows what it did.
    using TreePlaces = std::array<int, 5>;
    TreePlaces PlacesOf(const CCLItem* item, const CCLGroupEntry* entry) const;
    void PlaceOnline(CCLItem* item, int pinned, CCLItemsBinTree& online, CCLItemsBinTree& offline);
    void MoveBetween(CCLItem* item, CCLItemsBinTree& from, CCLItemsBinTree& to);
    void MoveOnLoginOrLogoff(CCLItem* item, bool login);
    void ApplyDisplaySwitch();

    // Display model.
    std::map<CREDAzezovev*, const CContactList*> contactLists_;
    CCLItemsBinTree online_;
    CCLItemsBinTree offline_;
    std::vector<std::unique_ptr<CCLGroupEntry>> groups_;
    std::unordered_map<const CCLGroup*, CCLGroupEntry*> entryOf_;  // looked up on every event
    CCLItemsBinTree ungrouped_;
    std::vector<CCLItem*> pinned_;                         // in order of arrival
    std::unordered_set<const CItemInterface*> pinnedSet_;  // the same, for lookups
    std::vector<RowSegment> paintLayout_;
    std::vector<RowSegment> looksLayout_;
    CCLStatusItem onlineHeader_{CCLStatusItem::kOnline};
    CCLStatusItem offlineHeader_{CCLStatusItem::kOffline};
    CCLStatusItem ungroupedHeader_{CCLStatusItem::kUngrouped};
    int showGroups_;
    int hideOffline_;
    int selectedRow_ = 0;

    // Window.
    HWND window_ = nullptr;
    HWND menuBar_ = nullptr;
    UINT_PTR timerId_ = 0;
    COLORREF backgroundColor_ = kContactListBackground;
    FontDescription font_;
    CString emptyListHint_;
    int rowHeight_;
    int rowsLaidOut_ = 0;
    int rowImages_ = 0;  // made since the images were last dropped; some may have gone since
    int repaintPending_ = 0;
    ListCanvas canvas_;
    // What the kept picture was painted for, and the part of it no longer right.
    struct CanvasState {
        int scroll = -1;
        int rowHeight = 0;
        int blinkPhase = -1;
        bool operator==(const CanvasState&) const = default;
    };
    CanvasState canvasState_;
    RECT canvasStale_{};
    DrawnContactRows drawnRows_;
    MenuBarRebuilder rebuildMenuBar_;
};

}  // namespace nuv
