/*
 * Counts the holders of one heap-allocated name. Copies share the pointer and raise the count,
 * moves hand the pointer over, and Release frees the name when its last holder goes.
 */
#include "SenderName.h"

#include <utility>

namespace nuv {

SenderName::SenderName(const CString& name) : shared_(new Shared{name}) {}

SenderName::SenderName(const SenderName& other) noexcept : shared_(other.shared_) {
    if (shared_ != nullptr) {
        ++shared_->holders;
    }
}

SenderName& SenderName::operator=(const SenderName& other) noexcept {
    if (shared_ != other.shared_) {
        SenderName copy(other);
        // The copy leaves with the old pointer, and its destructor releases it.
        std::swap(shared_, copy.shared_);
    }
    return *this;
}

SenderName::SenderName(SenderName&& other) noexcept
    : shared_(std::exchange(other.shared_, nullptr)) {}

SenderName& SenderName::operator=(SenderName&& other) noexcept {
    if (this != &other) {
        Release();
        shared_ = std::exchange(other.shared_, nullptr);
    }
    return *this;
}

SenderName::~SenderName() {
    Release();
}

void SenderName::Release() noexcept {
    if (shared_ != nullptr && --shared_->holders == 0) {
        delete shared_;
    }
    shared_ = nullptr;
}

const CString& SenderName::Get() const {
    static const CString none;
    return shared_ != nullptr ? shared_->name : none;
}

bool SenderName::ShareWith(const SenderName& other) {
    // Equal pointers, two nulls included, or equal texts count as the same name. This object then
    // drops its own copy and takes other's.
    if (shared_ != other.shared_ && !(Get() == other.Get())) {
        return false;
    }
    *this = other;
    return true;
}

}  // namespace nuv
