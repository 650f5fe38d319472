// The language files: "Languages\<name>.lng" in the program folder, UTF-8 text (a leading
// byte-order mark is skipped), one text per line:
//
//     # a comment
//     10100=Menu
//
// The id is decimal; the text runs to the end of the line, where "\n" stands for a line
// break and "\\" for a backslash. Blank lines, comments and lines without a valid id are
// ignored; a later line for the same id replaces an earlier one.
#pragma once

#include <string_view>
#include <vector>

#include "CString.h"
#include "LanguageTable.h"

LanguageTable ParseLanguageFile(std::string_view bytes);

// The folder of the language files, "Languages\" under the program folder; empty when the
// program folder is unknown.
CString GetLanguageFolder();
// Names of the language files present (file name without ".lng"), sorted.
std::vector<CString> ListLanguageFiles();
// The table of language `name`; empty when the file is missing or unreadable.
LanguageTable LoadLanguageFile(const CString& name);
