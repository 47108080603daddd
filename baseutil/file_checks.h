// Whether a file or a folder is there, as the commands ask before they open
// a dialog that needs their data files. Both take the suite's Windows paths.
#pragma once

#include <afx.h>

#include "baseutil_export.h"

namespace baseutil {

// True when the path names a file; false for a folder, an empty path or
// nothing at all.
BASEUTIL_API bool FileExists(const CString& path);

// True when the path names a folder; a trailing "\" may end it.
BASEUTIL_API bool FolderExists(CString path);

}  // namespace baseutil
