// The toolbar across the top of the main window: one status button per protocol, drawn by
// the protocol itself, and an unread-message button while contacts wait with unread
// messages. It also owns that first-in, first-out queue of waiting contacts.
#pragma once

#include <vector>

#include "win32/types.h"

class CCLItem;
class CREDAzezovev;

namespace nuv {

class CStatusToolbar {
  public:
    CStatusToolbar();
    ~CStatusToolbar();
    CStatusToolbar(const CStatusToolbar&) = delete;
    CStatusToolbar& operator=(const CStatusToolbar&) = delete;

    void Create(HWND parent);
    // Back to the top left corner at its own size; after every move of the main window.
    void Replace();
    void DestroyToolbarWindow();
    HWND GetWindow() const { return window_; }

    void AddProtocol(CREDAzezovev* protocol);
    void QueueUnread(CCLItem* contact);
    void RemoveUnread(CCLItem* contact);
    CCLItem* FirstUnread() const;
    void RebuildButtons();

  private:
    HBITMAP DrawProtocolImage(HDC windowDC, CREDAzezovev* protocol) const;
    HBITMAP DrawUnreadImage(HDC windowDC) const;
    void AddButton(int image, UINT command);

    HWND window_ = nullptr;
    std::vector<CREDAzezovev*> protocols_;
    std::vector<CCLItem*> unread_;
    COLORREF background_;
};

}  // namespace nuv
