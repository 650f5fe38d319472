// One protocol group as the contact list shows it: its contacts split into two sorted
// trees and whether the user has it expanded.
#pragma once

#include "CCLItemsBinTree.h"

class CCLGroup;

namespace nuv {

struct CCLGroupEntry {
    explicit CCLGroupEntry(CCLGroup* protocolGroup) : group(protocolGroup) {}

    CCLGroup* group;          // not owned
    CCLItemsBinTree online;   // online or pinned contacts
    CCLItemsBinTree offline;  // the others
    int expanded = 1;
};

}  // namespace nuv
