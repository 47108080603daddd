// What the sources of platform/win32 share and nobody else sees.
#pragma once

#include <string>
#include <string_view>

#include "winbase.h"

namespace vaelmor::win32 {

// The Win32 code for a Linux errno (ENOENT is ERROR_FILE_NOT_FOUND, ...).
DWORD errorFromErrno(int err);

// Sets the last error and returns FALSE, for "return failWithErrno(errno);".
BOOL failWithErrno(int err);
BOOL fail(DWORD error);

}  // namespace vaelmor::win32
