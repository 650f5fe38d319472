/*
 * Draws a section header row. It fills the row with the normal or selected background, runs a
 * one-pixel divider across its vertical middle 3 pixels in from each side, and centres a bold
 * label over it made of the kind's localized text followed by the count. Every GDI object is
 * created for this one draw, its previous selection or setting is restored, and it is deleted at
 * the end.
 */
#include "CCLStatusItem.h"

#include <string>

#include "CDrawInfo.h"
#include "CLocalizationManager.h"
#include "StringIds.h"
#include "win32/gdi.h"

namespace nuv {
namespace {

constexpr COLORREF kHeaderBackground = 0xFFE0E0;
constexpr COLORREF kSelectedHeaderBackground = 0xFFC4C4;
constexpr COLORREF kHeaderInk = 0xFF4040;  // divider and label
constexpr UINT kKindLabels[] = {kOnlineHeaderText, kOfflineHeaderText, kNotInListHeaderText};

CString KindLabel(int kind) {
    // A kind outside the table's range gets an empty label, so only the count is drawn.
    if (kind < 0 || kind >= static_cast<int>(std::size(kKindLabels))) {
        return {};
    }
    return CLocalizationManager::GetString(kKindLabels[kind]);
}

CString Decimal(int value) {
    const std::string digits = std::to_string(value);
    // std::to_string yields only ASCII digits and a minus sign, so widening each byte to a UTF-16
    // unit is exact.
    return CString(std::u16string(digits.begin(), digits.end()));
}

}  // namespace

void CCLStatusItem::Draw(CDrawInfo* info) {
    if (info == nullptr) {
        return;
    }
    const RECT& rect = info->rect;
    const COLORREF background = info->selected != 0 ? kSelectedHeaderBackground : kHeaderBackground;
    HBRUSH fill = CreateSolidBrush(background);
    FillRect(info->hdc, &rect, fill);

    // For a row from 0 to 21, the middle is 10 and the divider covers y 10 only.
    const int middle = rect.top + (rect.bottom - rect.top) / 2;
    const RECT divider{rect.left + 3, middle, rect.right - 3, middle + 1};
    HBRUSH ink = CreateSolidBrush(kHeaderInk);
    FillRect(info->hdc, &divider, ink);

    // The label's opaque background hides the divider behind the text.
    CString label = KindLabel(kind_);
    label += Decimal(count_);
    label += u"  ";

    // The header font is 2 units taller than the row font it is given.
    HFONT font = CreateScreenFont({info->font.height + 2, info->font.face}, FontWeight::kBold);
    HGDIOBJ previousFont = SelectObject(info->hdc, font);
    const int previousMode = SetBkMode(info->hdc, OPAQUE);
    const COLORREF previousBackground = SetBkColor(info->hdc, background);
    const COLORREF previousText = SetTextColor(info->hdc, kHeaderInk);
    RECT textRect = rect;
    DrawTextW(info->hdc, label, -1, &textRect, DT_CENTER | DT_VCENTER);
    SetTextColor(info->hdc, previousText);
    SetBkColor(info->hdc, previousBackground);
    SetBkMode(info->hdc, previousMode);
    SelectObject(info->hdc, previousFont);
    DeleteObject(font);
    DeleteObject(ink);
    DeleteObject(fill);
}

}  // namespace nuv
