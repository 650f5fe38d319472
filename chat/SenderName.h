// The name a message's sender went by, one copy shared by the messages of a conversation
// that went by the same name, which is most of them.
#pragma once

#include <memory>

#include "CString.h"
#include "win32/types.h"

namespace nuv {

class SenderName {
  public:
    SenderName() = default;
    // Not explicit: a message's sender is set from a CString.
    SenderName(const CString& name) : name_(std::make_shared<const CString>(name)) {}

    const CString& Get() const;
    // Takes `other`'s copy when it holds the same name; returns whether it does.
    bool ShareWith(const SenderName& other);

    friend bool operator==(const SenderName& name, const WCHAR* other) {
        return name.Get() == CString(other);
    }

  private:
    std::shared_ptr<const CString> name_;
};

}  // namespace nuv
