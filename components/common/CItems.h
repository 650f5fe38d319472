// A sequence of rich-text items that owns them. Copying a sequence copies its items.
//
// A sequence made from text keeps its characters packed until someone asks for an item
// object or changes the sequence: a long history holds many thousands of messages that
// are only ever read as text, and one heap object per character would not fit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CItem.h"
#include "CString.h"

class CItems {
  public:
    CItems() = default;
    // One CCharItem per UTF-16 unit of `text`.
    explicit CItems(const CString& text);
    CItems(const CItems& other);
    CItems& operator=(const CItems& other);
    CItems(CItems&&) noexcept = default;
    CItems& operator=(CItems&&) noexcept = default;
    ~CItems();

    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }

    // The item at `index` (0 <= index < GetCount()), owned by the sequence until it is
    // removed or the sequence changes.
    CItem* GetAt(int index);
    const CItem* GetAt(int index) const;
    // Quick reads that never unpack the characters.
    int GetTypeAt(int index) const;
    // The character of a character item, 0 for any other item.
    WCHAR GetCharAt(int index) const;

    // Appends or inserts an item; the sequence owns it from now on. Null is ignored.
    void Add(std::unique_ptr<CItem> item);
    void Insert(int index, std::unique_ptr<CItem> item);
    // Appends one CCharItem per UTF-16 unit of `text`.
    void AddText(const CString& text);
    // Appends copies of all items of `other`.
    void Append(const CItems& other);
    void RemoveAt(int index);
    void Clear();

    // The plain text: characters as they are, pictures as their codes.
    CString GetText() const;

  private:
    bool IsPacked() const { return items_.empty() && !packed_.empty(); }
    void Unpack() const;

    // Either packed_ holds every character and items_ is empty, or items_ holds all.
    mutable std::u16string packed_;
    mutable std::vector<std::unique_ptr<CItem>> items_;
};
