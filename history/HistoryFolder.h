// Every history file of the device, for readers that go through all of them (the search
// across histories, the export of all).
#pragma once

#include <vector>

#include "CString.h"

// The device paths of the files in the history folder whose names a contact's history has
// ("1_<key>.hlg"), in the order of their names; empty without the folder.
std::vector<CString> ListHistoryFiles();
