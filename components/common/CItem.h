// One element of rich text: a character or a picture. Items are measured and drawn with
// the font and colours selected into the device context by the widget that shows them.
#pragma once

#include <memory>

#include "CString.h"
#include "win32/types.h"

class CItem {
  public:
    // Type codes, as GetType reports them.
    static constexpr int kCharType = 0;
    static constexpr int kGIFType = 1;  // a CGIFItem

    virtual ~CItem();

    // Draws the item with its top-left corner at `at`.
    virtual void Draw(HWND window, HDC dc, POINT at) = 0;
    virtual SIZE GetSize(HDC dc) = 0;
    // True when a line may break after this item (blanks, and pictures, which stand as
    // words of their own).
    virtual BOOL IsDelimiter() = 0;
    // What the item stands for in plain text: the character, or a picture's code.
    virtual CString GetText() = 0;

    // A new item equal to this one (sequences copy their items).
    virtual std::unique_ptr<CItem> Clone() const = 0;

    int GetType() const { return type_; }

  protected:
    explicit CItem(int type) : type_(type) {}
    CItem(const CItem&) = default;
    CItem& operator=(const CItem&) = default;

  private:
    int type_;
};
