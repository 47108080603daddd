// The names a user gives frame categories and frames, and the library
// paths built from them. A name becomes one folder or file directly inside
// the frame library, so it must not be able to name anything else: empty
// names, "." and "..", names that begin or end with a blank or a dot (which
// the file system drops), names with path characters and names that are
// no whole GBK characters (a lone lead byte at the end above all) are
// refused.
#pragma once

#include <afx.h>

namespace frametool {

// 1 when the text can name a category or a frame, else 0.
int IsValidName(const CString& text);

// The path of a direct child of the library folder (which ends with a
// backslash of its own, not a Chinese character's second byte): library + name, with suffix appended ("" or ".dwg"). False,
// and out left alone, when the name is not valid or the result would not
// lie directly inside the library.
bool LibraryChildPath(const CString& library, const CString& name, const CString& suffix, CString& out);

// 1 when a zoning rows or columns text holds only letters and digits
// (an empty text too).
int IsZoningText(const CString& text);

}  // namespace frametool
