// The C runtime's folder and drive calls of Windows, taking Windows paths.
// Each drive keeps its own current folder, as on Windows, so changing the
// drive and back returns to the folder one was in.
#pragma once

#include "crt.h"

#ifdef __cplusplus
extern "C" {
#endif

int _mkdir(const char* path);
int _rmdir(const char* path);
int _chdir(const char* path);
char* _getcwd(char* buffer, int maxlen);
// Drives are numbered 1 for A: to 26 for Z:.
int _getdrive(void);
int _chdrive(int drive);

#ifdef __cplusplus
}
#endif
