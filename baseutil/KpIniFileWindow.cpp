// KpIniFile's window positions on a CWnd: the window's rectangle in screen
// coordinates, its control id, the desktop window, and a move that keeps
// the size and brings the window to the top. The rules are in
// window_position.cpp.
#include "KpIniFile.h"

#include <afxwin.h>

#include "window_position.h"

int KpIniFile::SaveWindowPos(CWnd* window, CString name, CString file) {
    if (!window) return 0;
    CRect rect;
    window->GetWindowRect(&rect);
    return baseutil::saveWindowPosition(rect, baseutil::windowPositionKey(name, window->GetDlgCtrlID()), file);
}

int KpIniFile::LoadWindowPos(CWnd* window, CString name, CString file) {
    if (!window) return 0;
    CRect desktop(0, 0, 0, 0);
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    // The window layer does not yet give the desktop window a rectangle;
    // the desktop is the screen.
    if (desktop.IsRectEmpty()) desktop.SetRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    POINT at = baseutil::loadWindowPosition(baseutil::windowPositionKey(name, window->GetDlgCtrlID()), desktop, file);
    return window->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE);
}
