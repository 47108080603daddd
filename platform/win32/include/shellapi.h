// The shell's file operations, file information and ShellExecute. Only the
// delete of the file operations is supported: what it removes goes to the
// suite's trash folder (~/.local/share/vaelmor/trash) when undo is allowed,
// as Windows sends it to the recycle bin. ShellExecute runs no program:
// it says on the console which file the associated program would open or
// print (see vaelmor/shellexec.h). SHGetFileInfo belongs to the shell namespace and is
// in the shell32 library (platform/win32/shell), which its callers link.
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

#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_EXETYPE 0x000002000
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LINKOVERLAY 0x000008000
#define SHGFI_SELECTED 0x000010000
#define SHGFI_ATTR_SPECIFIED 0x000020000
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_SHELLICONSIZE 0x000000004
#define SHGFI_PIDL 0x000000008
#define SHGFI_USEFILEATTRIBUTES 0x000000010

typedef struct _SHFILEINFOA {
    HICON hIcon;                 // SHGFI_ICON: the caller's to DestroyIcon
    int iIcon;                   // index in the system image list
    DWORD dwAttributes;          // SHGFI_ATTRIBUTES: SFGAO_*
    CHAR szDisplayName[MAX_PATH];
    CHAR szTypeName[80];         // "文件夹", "DWG 文件", ...
} SHFILEINFOA, *LPSHFILEINFOA;
typedef SHFILEINFOA SHFILEINFO;
typedef LPSHFILEINFOA LPSHFILEINFO;

#ifdef __cplusplus
extern "C" {
#endif

// pszPath is a Windows path, or an item list with SHGFI_PIDL. The result is
// the system image list with SHGFI_SYSICONINDEX, else non-zero; 0 when the
// item does not exist (unless SHGFI_USEFILEATTRIBUTES, which looks at the
// name and dwFileAttributes alone).
DWORD_PTR WINAPI SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                                UINT uFlags);
DWORD_PTR WINAPI SHGetFileInfo(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                               UINT uFlags);

// 0 on success. Every path must be full ("C:\x", "\\server\share\x"); an
// empty, relative or root path, or a wildcard in a root folder, refuses the
// whole operation with DE_INVALIDFILES and nothing is deleted. The last
// name of a path may hold "*" and "?".
int WINAPI SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp);
int WINAPI SHFileOperation(LPSHFILEOPSTRUCTA lpFileOp);

// The results of ShellExecute below 33 are errors.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// lpOperation null, "open", "edit" or "explore" opens the file or folder;
// "print" prints a file. Success is a value above 32; a missing file gives
// SE_ERR_FNF (its folder missing SE_ERR_PNF), another verb SE_ERR_NOASSOC,
// with the last error set to match.
HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd);
HINSTANCE WINAPI ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                              LPCSTR lpDirectory, INT nShowCmd);

#ifdef __cplusplus
}
#endif
