// The C runtime's file calls of Windows that have no POSIX twin under the
// same name, taking Windows paths.
#pragma once

#include "crt.h"

#ifdef __cplusplus
extern "C" {
#endif

// 0 when the file or folder exists with the access asked for (0 exists,
// 2 write, 4 read, 6 both), else -1 with errno set.
int _access(const char* path, int mode);
int _unlink(const char* path);
int _rename(const char* oldName, const char* newName);

#ifdef __cplusplus
}
#endif
