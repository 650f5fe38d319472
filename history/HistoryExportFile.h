// Where exports go: the device's My Documents folder, two files per contact named after its
// history file ("1_<key>.hlg" gives "History <key>.txt" and "History <key>.html"), so that
// a contact key never changes which folder is written.
#pragma once

#include <string_view>

#include "CString.h"
#include "HistoryExport.h"

inline constexpr char16_t kExportFolder[] = u"\\My Documents";

// The name of the export of the history file at `historyPath` in `format`.
CString ExportFileName(const CString& historyPath, HistoryExportFormat format);
// Makes the export folder when it is missing; false when there is none afterwards.
bool MakeExportFolder();
bool ExportFileExists(const CString& name);
// Makes `bytes` the file `name` in the export folder, whole or not at all: when a step
// fails, a file that was there stays as it was and no part of the new one is left.
bool WriteExportFile(const CString& name, std::string_view bytes);
