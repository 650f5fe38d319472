// The name a message's sender went by, one copy shared by the messages of a conversation
// that went by the same name, which is most of them. A conversation keeps many messages, so
// the name takes one pointer: the copies are counted beside the name itself, on the one
// thread that handles conversations.
#pragma once

#include "CString.h"
#include "win32/types.h"

namespace nuv {

class SenderName {
  public:
    SenderName() = default;
    // Not explicit: a message's sender is set from a CString.
    SenderName(const CString& name);
    SenderName(const SenderName& other) noexcept;
    SenderName& operator=(const SenderName& other) noexcept;
    SenderName(SenderName&& other) noexcept;
    SenderName& operator=(SenderName&& other) noexcept;
    ~SenderName();

    const CString& Get() const;
    // Takes `other`'s copy when it holds the same name; returns whether it does.
    bool ShareWith(const SenderName& other);

    friend bool operator==(const SenderName& name, const WCHAR* other) {
        return name.Get() == CString(other);
    }

  private:
    struct Shared {
        CString name;
        int holders = 1;
    };

    void Release() noexcept;

    Shared* shared_ = nullptr;
};

}  // namespace nuv
