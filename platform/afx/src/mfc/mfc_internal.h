// What the MFC classes of platform/afx share among themselves: the
// handle maps of windows, menus and DCs, the message being handled, the
// lock-out of notifications during UpdateData, and the extension chain.
#pragma once

#include <vector>

#include "afxwin.h"

namespace vaelmor::afx {

// The modules of the CDynLinkLibrary chain, newest first.
std::vector<HINSTANCE> extensionChain();

// The message AfxCallWndProc is handling (the innermost one).
const MSG* currentMessage();

// The window whose control notifications UpdateData holds back.
HWND& lockoutNotifyWindow();

// The module of afx itself, whose resources hold MFC's own strings.
HINSTANCE afxModule();

// Called when a window is destroyed: forgets its temporary CWnd.
void forgetTemporary(HWND hwnd);

// Frees the temporary DCs and GDI objects (at idle time, as MFC does).
void deleteTempGdiMaps();

// The handle of an object that may be missing (a null parent, owner, DC,
// font or region is a valid argument to many members): null for null.
// Calling GetSafeHwnd through a null pointer instead is undefined.
HWND safeHwnd(const CWnd* wnd);
HDC safeDC(const CDC* dc);
HGDIOBJ safeObject(const CGdiObject* object);

}  // namespace vaelmor::afx
