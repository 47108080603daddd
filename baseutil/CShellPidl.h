// CShellPidl: the operations on shell item identifier lists that the shell
// tree needs - walking, measuring, copying and joining lists, a folder's
// name for an item, an item's fully qualified list, its context menu and
// its icon in the system image list. A list is a chain of items, each a
// 16-bit byte count (the count included) and its bytes, ended by a count
// of 0; every list made here comes from the shell's task allocator.
#pragma once

#include <shlobj.h>
#include <windows.h>

#include "baseutil_export.h"

class BASEUTIL_API CShellPidl {
public:
    CShellPidl() = default;
    virtual ~CShellPidl();

    // The item after the first; null for no list or the empty one.
    LPITEMIDLIST Next(LPCITEMIDLIST pidl);
    // All bytes with the 2-byte terminator; 0 for no list.
    UINT GetSize(LPCITEMIDLIST pidl);
    // A zero-filled block of the task allocator; null when it has no memory.
    LPITEMIDLIST CreatePidl(UINT cbSize);
    // The first list's items followed by the second list; a missing list
    // counts as the empty one.
    LPITEMIDLIST ConcatPidls(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
    // A one-item list of the first item, from the given allocator.
    LPITEMIDLIST CopyITEMID(LPMALLOC lpMalloc, LPCITEMIDLIST lpi);
    // The folder's name of the item (SHGDN_ flags) into lpFriendlyName,
    // at most MAX_PATH bytes with the terminator; 1 when a name was written.
    int GetName(LPSHELLFOLDER lpsf, LPCITEMIDLIST lpi, DWORD dwFlags, LPSTR lpFriendlyName);
    // The item's list from the desktop, through its parsing name; null on failure.
    LPITEMIDLIST GetFullyQualPidl(LPSHELLFOLDER lpsf, LPCITEMIDLIST lpi);
    // The item's context menu at a screen point, its chosen command run for
    // hwnd; 1 after the menu was filled, 0 when it could not be. A box says
    // when the shell refuses the menu or the command: "GetUIObjectOf
    // failed! hr=%lx!" and "InvokeCommand failed. hr=%lx!", or in the other
    // host library's wording the same without the last "!".
    int DoTheMenuThing(HWND hwnd, LPSHELLFOLDER lpsfParent, LPCITEMIDLIST lpi, LPPOINT lppt,
                       bool otherHostWording = false);
    // The icon index of a fully qualified list (SHGFI_ flags).
    int GetItemIcon(LPCITEMIDLIST lpi, UINT uFlags);
};
