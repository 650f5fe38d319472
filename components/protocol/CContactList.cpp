#include "CContactList.h"

#include <algorithm>

#include "CCLItem.h"

CCLGroup* CContactList::GetGroup(const CCLItem* contact) const {
    // The contact knows its group; the answer is this list's only while the list holds it.
    CCLGroup* group = contact ? contact->group_ : nullptr;
    return group && std::find(groups_.begin(), groups_.end(), group) != groups_.end() ? group
                                                                                      : nullptr;
}
