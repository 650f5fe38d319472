#include "ProtocolTexts.h"

#include "CLocalizationManager.h"

CString ProtocolText(ProtocolTextId id) {
    return CLocalizationManager::GetString(id);
}
