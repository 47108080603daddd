// The Windows-only calls of the C runtime that the suite uses besides the
// standard ones (stdlib.h on Windows): splitting and joining paths and the
// full-path expansion. windows.h, io.h, direct.h and tchar.h include it.
#pragma once

#include "wintypes.h"

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

#ifdef __cplusplus
extern "C" {
#endif

// Splits a path into drive ("C:"), folder (with its final "\" or "/"),
// name and extension (with its "."); any output may be NULL. Outputs are
// cut to the _MAX_ sizes above, never inside a GBK character.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts, adding ":" after the drive, "\" after the folder and "."
// before the extension where missing. path holds at least _MAX_PATH bytes.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
// GetFullPathName in the C runtime's form; NULL buffer allocates with malloc.
char* _fullpath(char* absPath, const char* relPath, size_t maxLength);

#ifdef __cplusplus
}
#endif
