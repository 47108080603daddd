// What the window layer and the tests use of the shell beyond the Win32
// calls: the hook that answers the folder browser, and the system image
// lists the shell's icon indexes point into.
#pragma once

#include <string>

#include "commctrl.h"
#include "shlobj.h"

namespace vaelmor::shell {

// Answers SHBrowseForFolder as the dialog would: a list the caller frees,
// with pszDisplayName and iImage filled, or NULL for a cancelled browse.
// The window layer registers one that reads the script; null removes it.
typedef PIDLIST_ABSOLUTE (*BrowseForFolderHook)(LPBROWSEINFOA info);
void setBrowseForFolderHook(BrowseForFolderHook hook);

// The system image lists (16 and 32 pixels) that SHGFI_SYSICONINDEX
// returns; they live as long as the process and are never to be destroyed.
HIMAGELIST systemImageList(bool small);

// The list of an existing Windows path ("C:\plans\a.dwg"), or NULL: what a
// browse hook hands back for a scripted folder.
PIDLIST_ABSOLUTE pidlFromPath(const std::string& windowsPath);

}  // namespace vaelmor::shell
