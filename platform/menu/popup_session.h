// One tracked popup menu with its open submenus, from TrackPopupMenuEx until an item is
// chosen or the menu is dismissed. Only one popup is tracked at a time, as on the device.
#pragma once

#include <optional>
#include <vector>

#include "menu/popup_layout.h"

namespace platform::menu {

struct OpenLevel {
    HMENU menu = nullptr;
    HWND window = nullptr;
    RECT screenRect{};
    std::vector<RECT> items;  // client coordinates of the level's window
    int highlighted = -1;
};

class PopupSession {
  public:
    PopupSession(HWND owner, UINT flags);
    ~PopupSession();
    PopupSession(const PopupSession&) = delete;
    PopupSession& operator=(const PopupSession&) = delete;

    // The session being tracked, or nullptr.
    static PopupSession* Current();

    bool OpenTop(HMENU menu, POINT anchor);
    // Runs the nested message loop; the chosen command, or nullopt when dismissed.
    std::optional<UINT> Run();
    void Dismiss();

    const std::vector<OpenLevel>& Levels() const { return levels_; }
    const OpenLevel* LevelOf(HWND window) const;
    HFONT Font() const { return font_; }
    const PopupMetrics& Metrics() const { return metrics_; }

  private:
    bool OpenLevelAt(HMENU menu, POINT anchor, UINT flags, const RECT* besideItem);
    void CloseLevelsFrom(std::size_t level);
    void Highlight(std::size_t level, int item);
    void MoveHighlight(int step);
    void Activate(std::size_t level, int item);
    bool HandleKey(UINT vk);
    bool HandleMessage(const MSG& msg);
    bool HitTest(POINT screen, std::size_t& level, int& item) const;
    void Finish(std::optional<UINT> chosen);

    HWND owner_;
    UINT flags_;
    HFONT font_ = nullptr;
    PopupMetrics metrics_;
    std::vector<OpenLevel> levels_;
    bool pressedInside_ = false;
    std::size_t levelsBeforePress_ = 0;  // levels open when the current press began
    bool done_ = false;
    std::optional<UINT> chosen_;
    PopupSession* previous_ = nullptr;
};

}  // namespace platform::menu
