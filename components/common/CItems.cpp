#include "CItems.h"

#include "CCharItem.h"

CItems::CItems(const CString& text) : packed_(text.Str()) {}

CItems::CItems(const CItems& other) : packed_(other.packed_) {
    items_.reserve(other.items_.size());
    for (const auto& item : other.items_) {
        items_.push_back(item->Clone());
    }
}

CItems& CItems::operator=(const CItems& other) {
    if (this != &other) {
        CItems copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CItems::~CItems() = default;

int CItems::GetCount() const {
    return static_cast<int>(IsPacked() ? packed_.size() : items_.size());
}

void CItems::Unpack() const {
    if (!IsPacked()) {
        return;
    }
    items_.reserve(packed_.size());
    for (const char16_t ch : packed_) {
        items_.push_back(std::make_unique<CCharItem>(ch));
    }
    packed_.clear();
    packed_.shrink_to_fit();
}

CItem* CItems::GetAt(int index) {
    Unpack();
    return items_[static_cast<std::size_t>(index)].get();
}

const CItem* CItems::GetAt(int index) const {
    Unpack();
    return items_[static_cast<std::size_t>(index)].get();
}

int CItems::GetTypeAt(int index) const {
    return IsPacked() ? CItem::kCharType : items_[static_cast<std::size_t>(index)]->GetType();
}

WCHAR CItems::GetCharAt(int index) const {
    if (IsPacked()) {
        return packed_[static_cast<std::size_t>(index)];
    }
    const CItem& item = *items_[static_cast<std::size_t>(index)];
    return item.GetType() == CItem::kCharType ? static_cast<const CCharItem&>(item).GetChar()
                                              : WCHAR{0};
}

void CItems::Add(std::unique_ptr<CItem> item) {
    Insert(GetCount(), std::move(item));
}

void CItems::Insert(int index, std::unique_ptr<CItem> item) {
    if (!item) {
        return;
    }
    Unpack();
    items_.insert(items_.begin() + index, std::move(item));
}

void CItems::AddText(const CString& text) {
    if (IsEmpty() || IsPacked()) {
        packed_ += text.Str();
        return;
    }
    for (const char16_t ch : text.Str()) {
        items_.push_back(std::make_unique<CCharItem>(ch));
    }
}

void CItems::Append(const CItems& other) {
    if ((IsEmpty() || IsPacked()) && (other.IsEmpty() || other.IsPacked())) {
        packed_ += other.packed_;
        return;
    }
    Unpack();
    const int count = other.GetCount();  // `other` may be this sequence
    for (int index = 0; index < count; ++index) {
        items_.push_back(other.GetAt(index)->Clone());
    }
}

void CItems::RemoveAt(int index) {
    Unpack();
    items_.erase(items_.begin() + index);
}

void CItems::Clear() {
    packed_.clear();
    items_.clear();
}

CString CItems::GetText() const {
    if (IsPacked()) {
        return CString(packed_);
    }
    std::u16string text;
    text.reserve(items_.size());
    for (const auto& item : items_) {
        text += item->GetText().Str();
    }
    return CString(std::move(text));
}
