// One UTF-16 unit of text.
#pragma once

#include "CItem.h"

class CCharItem : public CItem {
  public:
    explicit CCharItem(WCHAR ch) : CItem(kCharType), ch_(ch) {}

    // Draws with the device context's font, text colour and background mode.
    void Draw(HWND window, HDC dc, POINT at) override;
    SIZE GetSize(HDC dc) override;
    BOOL IsDelimiter() override { return IsBlank(ch_) ? TRUE : FALSE; }
    CString GetText() override { return CString(&ch_, 1); }
    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CCharItem>(ch_); }

    WCHAR GetChar() const { return ch_; }
    void SetChar(WCHAR ch) { ch_ = ch; }

    // Characters after which a line may break.
    static bool IsBlank(WCHAR ch) { return ch == u' ' || ch == u'\t'; }

  private:
    WCHAR ch_;
};
