/*
 * Maps each privacy list to its menu and label text ids, and looks up texts by id through the
 * localization manager.
 */
#include "ProtocolTexts.h"

#include "CLocalizationManager.h"

PrivacyListTexts TextsOf(protocol::PrivacyList list) {
    switch (list) {
        case protocol::PrivacyList::Visible:
            return {kAddVisibleMenuText, kRemoveVisibleMenuText, kVisibleWordText};
        case protocol::PrivacyList::Invisible:
            return {kAddInvisibleMenuText, kRemoveInvisibleMenuText, kInvisibleWordText};
        // Ignored breaks out of the switch, so it, and any value outside the enum, gets the
        // blocking texts returned below.
        case protocol::PrivacyList::Ignored:
            break;
    }
    return {kBlockMenuText, kUnblockMenuText, kBlockedWordText};
}

CString ProtocolText(ProtocolTextId id) {
    return CLocalizationManager::GetString(id);
}
