// Rewriting a file whole: the suite never truncates a user's file before
// the new content is safe. The bytes go to a temporary file in the target's
// folder, are flushed, and the temporary file is renamed over the target.
#pragma once

#include <string>

#include <afx.h>

#include "baseutil_export.h"

namespace baseutil {

// False when any step fails; the target is then as it was and no temporary
// file is left behind. prefix names the temporary file ("ini", "stl").
BASEUTIL_API bool ReplaceWholeFile(const CString& target, const std::string& bytes,
                                   const char* prefix = "kp");

}  // namespace baseutil
