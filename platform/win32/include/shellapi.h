// The shell's file operations. Only the delete is supported: what it
// removes goes to the suite's trash folder (~/.local/share/vaelmor/trash)
// when undo is allowed, as Windows sends it to the recycle bin.
#pragma once

#include "wintypes.h"

typedef WORD FILEOP_FLAGS;

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

#define FOF_MULTIDESTFILES 0x0001
#define FOF_CONFIRMMOUSE 0x0002
#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMATION 0x0010
#define FOF_WANTMAPPINGHANDLE 0x0020
#define FOF_ALLOWUNDO 0x0040
#define FOF_FILESONLY 0x0080
#define FOF_SIMPLEPROGRESS 0x0100
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400
#define FOF_NOCOPYSECURITYATTRIBS 0x0800
#define FOF_NORECURSION 0x1000

// What the shell answers when the list names no file it may work on.
#define DE_INVALIDFILES 0x7C

typedef struct _SHFILEOPSTRUCTA {
    HWND hwnd;                 // owner of the progress and error windows (none here)
    UINT wFunc;                // FO_*
    LPCSTR pFrom;              // full paths, each ended by a NUL, the list by a second NUL
    LPCSTR pTo;                // unused by FO_DELETE
    FILEOP_FLAGS fFlags;       // FOF_*
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCSTR lpszProgressTitle;
} SHFILEOPSTRUCTA, *LPSHFILEOPSTRUCTA;
typedef SHFILEOPSTRUCTA SHFILEOPSTRUCT;
typedef LPSHFILEOPSTRUCTA LPSHFILEOPSTRUCT;

#ifdef __cplusplus
extern "C" {
#endif

// 0 on success. Every path must be full ("C:\x", "\\server\share\x"); an
// empty, relative or root path, or a wildcard in a root folder, refuses the
// whole operation with DE_INVALIDFILES and nothing is deleted. The last
// name of a path may hold "*" and "?".
int WINAPI SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp);
int WINAPI SHFileOperation(LPSHFILEOPSTRUCTA lpFileOp);

#ifdef __cplusplus
}
#endif
