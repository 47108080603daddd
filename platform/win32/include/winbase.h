// The kernel part of Win32 that the suite calls: the last error, files and
// folders, modules, and the settings (profile) files. Every path argument is
// a Windows path in GBK and goes through vaelmor::resolveWindowsPath.
#pragma once

#include "wintypes.h"
#include "winerror.h"

#ifdef __cplusplus
extern "C" {
#endif

// The last error is kept per thread, as on Windows.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD dwErrCode);

#ifdef __cplusplus
}
#endif
