// A localised text with values put in its place holders: "%1" is the first value, "%2" the
// second, and so on up to "%9"; a place holder without a value stays as it is.
#pragma once

#include <initializer_list>

#include "CString.h"
#include "win32/types.h"

CString LocalisedText(UINT id, std::initializer_list<CString> values = {});
// `text` with the values in place.
CString FillPlaceHolders(const CString& text, std::initializer_list<CString> values);
// A count as the user reads it.
CString CountText(std::size_t count);
