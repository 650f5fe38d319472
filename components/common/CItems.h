// A sequence of rich-text items that owns them. Copying a sequence copies its items.
//
// Characters stay packed, one UTF-16 unit per item in a string, whatever else the sequence
// holds: a long history holds many thousands of messages that are only ever read as text, and
// most received messages carry a smiley among their characters, so one heap object per
// character would cost an allocation and a release per character each time a message is
// built, copied or dropped. Only the other items (pictures) are objects, kept apart in a short
// list ordered by position, with a placeholder unit at their place in the string. A character
// is given an object only when someone asks for it with GetAt; from then on that object is the
// character at its position (it may be changed through the pointer), until it is removed.
// Copies take such characters back into their string.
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

    int GetCount() const { return static_cast<int>(units_.size()); }
    bool IsEmpty() const { return units_.empty(); }

    // The item at `index` (0 <= index < GetCount()), owned by the sequence until it is
    // removed or the sequence changes.
    CItem* GetAt(int index);
    const CItem* GetAt(int index) const;
    // Quick reads that never make an item object.
    int GetTypeAt(int index) const;
    // The character of a character item, 0 for any other item.
    WCHAR GetCharAt(int index) const;
    // The last index before `before` whose item has `type`, or -1. For any type but
    // characters only the item objects are looked at, not the characters between them.
    int FindLastOfType(int type, int before) const;

    // Appends or inserts an item; the sequence owns it from now on, and keeps a character item
    // as its character (GetAt gives an object for it again). Null is ignored.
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
    // An item object and its index in the sequence.
    struct Slot {
        int index = 0;
        std::unique_ptr<CItem> item;
    };
    using Slots = std::vector<Slot>;

    // The unit that stands at the place of every item object. A character of the same value
    // without an object is that character.
    static constexpr char16_t kObjectUnit = u'\xFFFC';

    // The first slot at or after `index`.
    Slots::iterator SlotFrom(int index) const;
    // The object at `index`, or null for a character that has none.
    CItem* ObjectAt(int index) const;
    // The object at `index`, made for a character that has none yet.
    CItem* ObjectMadeAt(int index) const;
    // Adds `by` to the index of every slot from `from` to `end`.
    static void ShiftSlots(Slots::iterator from, Slots::iterator end, int by);
    // Appends a copy of `other`'s slot items, their indexes moved by `offset`; characters go
    // back into the string.
    void CopySlots(const CItems& other, int offset);

    // Mutable because reading an item with GetAt may give a character its object.
    // One unit per item: the character, or kObjectUnit where an object stands.
    mutable std::u16string units_;
    // Ordered by index; empty while the sequence holds only characters nobody asked for.
    mutable Slots objects_;
};
