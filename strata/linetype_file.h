// Whether a linetype file on the host's search path defines a linetype,
// before the drawing is asked to load it from there. Private to the library.
#pragma once

#include <afx.h>

namespace strata {

// 1 when the file, found with the host's sds_findfile, has a header line
// "*NAME,..." for the linetype (names compared without regard to case);
// foundPath, when given, receives the path the host found. 0 for an empty
// name, a file the host cannot find or read, or no such linetype.
int LinetypeInFile(const CString& lineType, const CString& fileName, CString* foundPath = nullptr);

// 1 when the drawing can hold a symbol-table record of that name: not empty
// and none of < > / \ " ' : ? * , = in it, the characters walked whole so
// that the second byte of "乗" is not taken for a backslash.
int IsValidSymbolName(const CString& name);

}  // namespace strata
