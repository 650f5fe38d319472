/*
 * Keeps the status toolbar's window, its protocols and the unread queue, and redraws all buttons
 * from those lists. Create makes the window and places it. AddProtocol, QueueUnread and
 * RemoveUnread change a list and call RebuildButtons, which deletes every button, builds a new
 * image list and draws one image per protocol plus one unread image while the queue is not empty.
 * Images are drawn on 16 x 16 bitmaps over the button-face color and copied into the image list.
 * RebuildButtons does nothing until Create has made the window.
 */
#include "CStatusToolbar.h"

#include <algorithm>

#include "AppGlobals.h"
#include "CDrawInfo.h"
#include "CREDAzezovev.h"
#include "CommandIds.h"
#include "ResourceIds.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr int kImageSize = 16;
constexpr DWORD kToolbarStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_TOP;

// Gives a 16 x 16 bitmap filled with `background` to `draw` through a memory context.
template <typename Draw>
HBITMAP DrawImage(HDC windowDC, COLORREF background, Draw draw) {
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, kImageSize, kImageSize);
    HGDIOBJ oldBitmap = SelectObject(memoryDC, bitmap);
    const RECT all{0, 0, kImageSize, kImageSize};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(memoryDC, &all, brush);
    DeleteObject(brush);
    // The callback draws while the new bitmap is selected into the memory context.
    draw(memoryDC);
    // The old bitmap is restored before DeleteDC, so the caller gets a bitmap that is not selected
    // anywhere; the caller deletes it.
    SelectObject(memoryDC, oldBitmap);
    DeleteDC(memoryDC);
    return bitmap;
}

}  // namespace

// The button-face color fills each image and is the image list's background.
CStatusToolbar::CStatusToolbar() : background_(GetSysColor(COLOR_BTNFACE)) {}

CStatusToolbar::~CStatusToolbar() {
    DestroyToolbarWindow();
}

void CStatusToolbar::Create(HWND parent) {
    window_ = CreateToolbarEx(parent, kToolbarStyle, kStatusToolbarId, 0, nullptr, 0, nullptr, 0,
                              kImageSize, kImageSize, kImageSize, kImageSize, sizeof(TBBUTTON));
    Replace();
}

void CStatusToolbar::Replace() {
    SendMessageW(window_, TB_SETINDENT, 0, 0);
    SendMessageW(window_, TB_AUTOSIZE, 0, 0);
    // Moves to x -1, y 0 and keeps the size and z-order.
    SetWindowPos(window_, nullptr, -1, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CStatusToolbar::DestroyToolbarWindow() {
    // Repeated calls are harmless: ConfirmExit and the destructor can both call it, and the second
    // finds null.
    if (window_ != nullptr) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

void CStatusToolbar::AddProtocol(CREDAzezovev* protocol) {
    protocols_.push_back(protocol);
    RebuildButtons();
}

void CStatusToolbar::QueueUnread(CCLItem* contact) {
    // A contact already queued keeps its place, and no redraw happens.
    if (std::find(unread_.begin(), unread_.end(), contact) != unread_.end()) {
        return;
    }
    unread_.push_back(contact);
    RebuildButtons();
}

void CStatusToolbar::RemoveUnread(CCLItem* contact) {
    const auto found = std::find(unread_.begin(), unread_.end(), contact);
    if (found == unread_.end()) {
        return;
    }
    unread_.erase(found);
    RebuildButtons();
}

CCLItem* CStatusToolbar::FirstUnread() const {
    // Null when nothing waits; OpenToRead ignores a null contact.
    return unread_.empty() ? nullptr : unread_.front();
}

void CStatusToolbar::RebuildButtons() {
    // Before Create or after DestroyToolbarWindow only the lists change.
    if (window_ == nullptr) {
        return;
    }
    // Deletes from the last index down, so each index sent is still valid.
    for (auto count = SendMessageW(window_, TB_BUTTONCOUNT, 0, 0); count > 0; --count) {
        SendMessageW(window_, TB_DELETEBUTTON, static_cast<WPARAM>(count - 1), 0);
    }

    HIMAGELIST images = ImageList_Create(kImageSize, kImageSize, 0, 2, 2);
    ImageList_SetBkColor(images, background_);
    const auto previous = reinterpret_cast<HIMAGELIST>(
        SendMessageW(window_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)));
    // The same list serves for disabled buttons.
    SendMessageW(window_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // The toolbar does not own its image lists: the one replaced here would leak.
    if (previous != nullptr && previous != images) {
        ImageList_Destroy(previous);
    }

    HDC windowDC = GetDC(window_);
    const auto addImage = [&](HBITMAP bitmap) {
        // The bitmap is passed as its own mask and deleted right after, because the list keeps its
        // own copy.
        ImageList_Add(images, bitmap, bitmap);
        DeleteObject(bitmap);
    };
    for (std::size_t i = 0; i < protocols_.size(); ++i) {
        addImage(DrawProtocolImage(windowDC, protocols_[i]));
        // Protocol i uses image i and command kFirstStatusCommand + i; with one protocol, the
        // unread button gets image 1 and kUnreadCommand.
        AddButton(static_cast<int>(i), kFirstStatusCommand + static_cast<UINT>(i));
    }
    if (!unread_.empty()) {
        addImage(DrawUnreadImage(windowDC));
        AddButton(static_cast<int>(protocols_.size()), kUnreadCommand);
    }
    ReleaseDC(window_, windowDC);
}

HBITMAP CStatusToolbar::DrawProtocolImage(HDC windowDC, CREDAzezovev* protocol) const {
    return DrawImage(windowDC, background_, [protocol](HDC memoryDC) {
        CDrawInfo info;
        info.hdc = memoryDC;
        info.rect = RECT{0, 0, kImageSize, kImageSize};
        protocol->DrawStatusIcon(&info);
    });
}

HBITMAP CStatusToolbar::DrawUnreadImage(HDC windowDC) const {
    return DrawImage(windowDC, background_, [](HDC memoryDC) {
        // The icon is loaded for each drawing and destroyed once drawn.
        HICON icon =
            static_cast<HICON>(LoadImageW(Globals().instance, MAKEINTRESOURCEW(kUnreadMessageIcon),
                                          IMAGE_ICON, kImageSize, kImageSize, 0));
        DrawIconEx(memoryDC, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
    });
}

void CStatusToolbar::AddButton(int image, UINT command) {
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = static_cast<int>(command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    SendMessageW(window_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button));
}

}  // namespace nuv
