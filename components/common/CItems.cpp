/*
 * Stores items as a UTF-16 string with one unit per item, plus slots sorted by index for the items
 * that need an object. An object's index holds kObjectUnit in the string, so each insert or
 * removal must shift the later slots' indexes. Plain characters live only in the string until
 * GetAt asks for one. ObjectMadeAt then gives it a CCharItem slot, and copying turns such slots
 * back into plain units. SlotFrom returns the first slot at or after an index, or the end.
 */
#include "CItems.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "CCharItem.h"

CItems::CItems(const CString& text) : units_(text.Str()) {}

CItems::CItems(const CItems& other) : units_(other.units_) {
    objects_.reserve(other.objects_.size());
    // Character slots become plain units of the copy, and every other object is cloned.
    CopySlots(other, 0);
}

CItems& CItems::operator=(const CItems& other) {
    if (this != &other) {
        // The whole copy is built first, so *this changes only after every clone has been made.
        CItems copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CItems::~CItems() = default;

CItems::Slots::iterator CItems::SlotFrom(int index) const {
    const auto isBefore = [index](const Slot& slot) { return slot.index < index; };
    const auto first = objects_.begin();
    // Past the last object (adding at the end, walking back from it) or up to the first.
    if (objects_.empty() || isBefore(objects_.back())) {
        return objects_.end();
    }
    if (!isBefore(objects_.front())) {
        return first;
    }
    const auto count = static_cast<std::ptrdiff_t>(objects_.size());
    // The search starts where an even spread of the objects would put `index` and widens from
    // there: pictures are often spread evenly (a message of nothing but smiley codes is one
    // picture after another), and then reading each of many pictures costs no whole search.
    std::ptrdiff_t low = static_cast<std::ptrdiff_t>(index) * count / GetCount();
    std::ptrdiff_t high = low;
    std::ptrdiff_t step = 1;
    if (low < count && isBefore(first[low])) {
        high = ++low;
        while (high < count && isBefore(first[high])) {
            low = high + 1;
            high += step;
            step *= 2;
        }
        high = std::min(high, count);
    } else {
        while (low > 0 && !isBefore(first[low - 1])) {
            high = low - 1;
            low -= step;
            step *= 2;
        }
        low = std::max(low, std::ptrdiff_t{0});
    }
    return std::partition_point(first + low, first + high, isBefore);
}

CItem* CItems::ObjectAt(int index) const {
    // Every object stands on the placeholder: other characters need no search.
    if (units_[static_cast<std::size_t>(index)] != kObjectUnit) {
        return nullptr;
    }
    const auto slot = SlotFrom(index);
    return slot != objects_.end() && slot->index == index ? slot->item.get() : nullptr;
}

void CItems::ShiftSlots(Slots::iterator from, Slots::iterator end, int by) {
    for (; from != end; ++from) {
        from->index += by;
    }
}

void CItems::CopySlots(const CItems& other, int offset) {
    for (const Slot& slot : other.objects_) {
        const int index = offset + slot.index;
        if (slot.item->GetType() == CItem::kCharType) {
            units_[static_cast<std::size_t>(index)] =
                static_cast<const CCharItem&>(*slot.item).GetChar();
        } else {
            // Slots are appended in order, which keeps them sorted only when `offset` places them
            // after every existing slot: 0 into an empty copy, or the old count in Append.
            objects_.push_back(Slot{index, slot.item->Clone()});
        }
    }
}

CItem* CItems::ObjectMadeAt(int index) const {
    if (CItem* object = ObjectAt(index)) {
        return object;
    }
    // The character gets an object of its own, so the caller receives a pointer that stays put.
    // The vector moves only the owning pointers, never the item. The unit becomes the placeholder,
    // and GetCharAt then reads the character through the object.
    char16_t& unit = units_[static_cast<std::size_t>(index)];
    auto made = std::make_unique<CCharItem>(unit);
    CItem* item = made.get();
    objects_.insert(SlotFrom(index), Slot{index, std::move(made)});
    unit = kObjectUnit;
    return item;
}

CItem* CItems::GetAt(int index) {
    return ObjectMadeAt(index);
}

const CItem* CItems::GetAt(int index) const {
    return ObjectMadeAt(index);
}

int CItems::GetTypeAt(int index) const {
    const CItem* object = ObjectAt(index);
    return object != nullptr ? object->GetType() : CItem::kCharType;
}

WCHAR CItems::GetCharAt(int index) const {
    const CItem* object = ObjectAt(index);
    if (object == nullptr) {
        return units_[static_cast<std::size_t>(index)];
    }
    return object->GetType() == CItem::kCharType ? static_cast<const CCharItem&>(*object).GetChar()
                                                 : WCHAR{0};
}

int CItems::FindLastOfType(int type, int before) const {
    if (type == CItem::kCharType) {
        int index = before - 1;
        while (index >= 0 && GetTypeAt(index) != type) {
            --index;
        }
        return index;
    }
    // Other types are looked up by walking the sorted slots backward from the first one at or
    // after `before`. Characters instead walk back item by item. Either way, -1 means none was
    // found.
    for (auto slot = SlotFrom(before); slot != objects_.begin();) {
        --slot;
        if (slot->item->GetType() == type) {
            return slot->index;
        }
    }
    return -1;
}

void CItems::Add(std::unique_ptr<CItem> item) {
    Insert(GetCount(), std::move(item));
}

void CItems::Insert(int index, std::unique_ptr<CItem> item) {
    if (!item) {
        return;
    }
    const auto at = SlotFrom(index);
    // Later slots shift before the insertion, so the new slot can take `at` with its own index.
    ShiftSlots(at, objects_.end(), 1);
    const auto position = static_cast<std::size_t>(index);
    // A character handed over goes into the string; the object is not needed.
    if (item->GetType() == CItem::kCharType) {
        units_.insert(position, 1, static_cast<const CCharItem&>(*item).GetChar());
        return;
    }
    units_.insert(position, 1, kObjectUnit);
    objects_.insert(at, Slot{index, std::move(item)});
}

void CItems::AddText(const CString& text) {
    units_ += text.Str();
}

void CItems::Append(const CItems& other) {
    // Appending to itself goes through a copy, because pushing slots while looping over its own
    // slots would invalidate the loop.
    if (&other == this) {
        const CItems copy(other);
        Append(copy);
        return;
    }
    const int offset = GetCount();
    units_ += other.units_;
    CopySlots(other, offset);
}

void CItems::RemoveAt(int index) {
    // An object exactly at the index is dropped, and every later slot moves down by one.
    auto at = SlotFrom(index);
    if (at != objects_.end() && at->index == index) {
        at = objects_.erase(at);
    }
    ShiftSlots(at, objects_.end(), -1);
    units_.erase(static_cast<std::size_t>(index), 1);
}

void CItems::Clear() {
    units_.clear();
    objects_.clear();
}

CString CItems::GetText() const {
    if (objects_.empty()) {
        return CString(units_);
    }
    std::u16string text;
    text.reserve(units_.size());
    std::size_t from = 0;
    // Each slot's placeholder unit is replaced by the item's text. For example, "a", a picture
    // coded ":-)", then "b" gives "a:-)b".
    for (const Slot& slot : objects_) {
        const auto at = static_cast<std::size_t>(slot.index);
        text.append(units_, from, at - from);
        text += slot.item->GetText().Str();
        from = at + 1;
    }
    text.append(units_, from);
    return CString(std::move(text));
}
