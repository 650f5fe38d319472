#include "SenderName.h"

namespace nuv {

const CString& SenderName::Get() const {
    static const CString none;
    return name_ ? *name_ : none;
}

bool SenderName::ShareWith(const SenderName& other) {
    if (name_ != other.name_ && !(Get() == other.Get())) {
        return false;
    }
    name_ = other.name_;
    return true;
}

}  // namespace nuv
