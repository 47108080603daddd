// The shell namespace: the desktop folder and its children ("我的电脑" and,
// under it, every drive: C: and the other mapped drives, and Z:, the Linux
// file system), item identifier lists and their paths, the special folders,
// the task allocator and folder browsing. Everything is reached through the
// path function of platform/win32, so a stored ".dxf" shows as ".dwg".
#pragma once

#include "shellapi.h"
#include "shobjidl.h"
#include "shtypes.h"

// Special folders (CSIDL). The desktop and the computer are virtual; the
// others are folders under drive C:, made when first asked for.
#define CSIDL_DESKTOP 0x0000
#define CSIDL_INTERNET 0x0001
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_CONTROLS 0x0003
#define CSIDL_PRINTERS 0x0004
#define CSIDL_PERSONAL 0x0005
#define CSIDL_FAVORITES 0x0006
#define CSIDL_STARTUP 0x0007
#define CSIDL_RECENT 0x0008
#define CSIDL_SENDTO 0x0009
#define CSIDL_BITBUCKET 0x000a
#define CSIDL_STARTMENU 0x000b
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_NETWORK 0x0012
#define CSIDL_NETHOOD 0x0013
#define CSIDL_FONTS 0x0014
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_COMMON_STARTMENU 0x0016
#define CSIDL_COMMON_PROGRAMS 0x0017
#define CSIDL_COMMON_STARTUP 0x0018
#define CSIDL_COMMON_DESKTOPDIRECTORY 0x0019
#define CSIDL_APPDATA 0x001a
#define CSIDL_PRINTHOOD 0x001b
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_COMMON_DOCUMENTS 0x002e
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_DONT_VERIFY 0x4000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// Folder browsing.
#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_DONTGOBELOWDOMAIN 0x0002
#define BIF_STATUSTEXT 0x0004
#define BIF_RETURNFSANCESTORS 0x0008
#define BIF_EDITBOX 0x0010
#define BIF_VALIDATE 0x0020
#define BIF_NEWDIALOGSTYLE 0x0040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_BROWSEINCLUDEURLS 0x0080
#define BIF_BROWSEFORCOMPUTER 0x1000
#define BIF_BROWSEFORPRINTER 0x2000
#define BIF_BROWSEINCLUDEFILES 0x4000
#define BIF_SHAREABLE 0x8000

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (0x0400 + 100)
#define BFFM_ENABLEOK (0x0400 + 101)
#define BFFM_SETSELECTIONA (0x0400 + 102)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

typedef struct _browseinfoA {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;  // only this folder and what lies below it; NULL: the desktop
    LPSTR pszDisplayName;        // receives the chosen item's name (MAX_PATH bytes)
    LPCSTR lpszTitle;
    UINT ulFlags;                // BIF_*
    BFFCALLBACK lpfn;            // told BFFM_INITIALIZED and BFFM_SELCHANGED
    LPARAM lParam;               // passed to lpfn
    int iImage;                  // receives the chosen item's system icon index
} BROWSEINFOA, *PBROWSEINFOA, *LPBROWSEINFOA;
typedef BROWSEINFOA BROWSEINFO;
typedef LPBROWSEINFOA LPBROWSEINFO;

#ifdef __cplusplus
extern "C" {
#endif

HRESULT WINAPI SHGetDesktopFolder(IShellFolder** ppshf);
HRESULT WINAPI SHGetMalloc(IMalloc** ppMalloc);

HRESULT WINAPI SHGetSpecialFolderLocation(HWND hwnd, int csidl, PIDLIST_ABSOLUTE* ppidl);
HRESULT WINAPI SHGetFolderLocation(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, PIDLIST_ABSOLUTE* ppidl);
// S_OK with the path; S_FALSE when the folder does not exist and was not
// to be made; E_INVALIDARG for a virtual folder or an unknown number.
HRESULT WINAPI SHGetFolderPathA(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
HRESULT WINAPI SHGetFolderPath(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
BOOL WINAPI SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate);
BOOL WINAPI SHGetSpecialFolderPath(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate);
// The file-system path of a list ("C:\" for a drive, no final "\" for a
// folder); FALSE with an empty path for a virtual item.
BOOL WINAPI SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath);
BOOL WINAPI SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath);

// The folder browser is a dialog: the window layer answers it (see
// vaelmor/shell.h); without it the browse is cancelled (NULL).
PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderA(LPBROWSEINFOA lpbi);
PIDLIST_ABSOLUTE WINAPI SHBrowseForFolder(LPBROWSEINFOA lpbi);

// Item list helpers.
UINT WINAPI ILGetSize(PCUIDLIST_RELATIVE pidl);
PIDLIST_RELATIVE WINAPI ILGetNext(PCUIDLIST_RELATIVE pidl);
PIDLIST_RELATIVE WINAPI ILClone(PCUIDLIST_RELATIVE pidl);
PITEMID_CHILD WINAPI ILCloneFirst(PCUIDLIST_RELATIVE pidl);
PIDLIST_ABSOLUTE WINAPI ILCombine(PCIDLIST_ABSOLUTE pidl1, PCUIDLIST_RELATIVE pidl2);
PIDLIST_RELATIVE WINAPI ILFindLastID(PCUIDLIST_RELATIVE pidl);
BOOL WINAPI ILRemoveLastID(PIDLIST_RELATIVE pidl);
BOOL WINAPI ILIsEqual(PCIDLIST_ABSOLUTE pidl1, PCIDLIST_ABSOLUTE pidl2);
PIDLIST_ABSOLUTE WINAPI ILCreateFromPathA(LPCSTR pszPath);
PIDLIST_ABSOLUTE WINAPI ILCreateFromPath(LPCSTR pszPath);
void WINAPI ILFree(PIDLIST_RELATIVE pidl);

#ifdef __cplusplus
}
#endif
