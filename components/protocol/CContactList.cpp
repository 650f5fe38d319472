#include "CContactList.h"

#include <algorithm>

#include "CCLGroup.h"

CCLGroup* CContactList::GetGroup(const CCLItem* contact) const {
    for (CCLGroup* group : groups_) {
        const auto& items = group->Items();
        if (std::find(items.begin(), items.end(), contact) != items.end()) {
            return group;
        }
    }
    return nullptr;
}
