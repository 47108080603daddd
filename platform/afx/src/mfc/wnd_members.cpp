// CWnd's members over the window calls, and its default message handlers,
// each of which hands its message to the default processing.
#include <algorithm>

#include "../user/user_internal.h"
#include "afxwin.h"
#include "mfc_internal.h"

// Messages.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostMessageA(m_hWnd, message, wParam, lParam); }
BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendNotifyMessage(m_hWnd, message, wParam, lParam);
}

// Walks the direct children in z-order. With bOnlyPerm set, a child counts only if
// FromHandlePermanent finds a CWnd for it, and that object gets the message through AfxCallWndProc
// rather than through the system's dispatch. Otherwise the message is sent to each child, whether
// or not it has a CWnd.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            if (CWnd* w = FromHandlePermanent(child)) AfxCallWndProc(w, child, message, wParam, lParam);
        } else {
            ::SendMessageA(child, message, wParam, lParam);
        }
        // A child passed over by the bOnlyPerm test is still searched, since its own children may
        // have permanent objects. The GetTopWindow test saves building a wrapper for a child that
        // has no children.
        if (bDeep && ::GetTopWindow(child)) {
            // The wrapper exists just to make the recursive call on a bare handle. It does not own
            // the window, so its m_hWnd is cleared before it goes out of scope and its destructor
            // finds no window to act on.
            CWnd tmp(child);
            tmp.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            tmp.m_hWnd = nullptr;
        }
    }
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

// Styles and identity.

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }

// Bits are removed first and added second, so a bit named in both masks ends up set. A style of
// 0x5 with 0x4 removed and 0x2 added becomes 0x3.
BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change, not that the call failed. The SetWindowPos step is
    // then skipped too, even when nFlags is given.
    if (style == newStyle) return FALSE;
    ::SetWindowLongA(hWnd, GWL_STYLE, (LONG)newStyle);
    // The window keeps its size, place, z-order and activation; the call is made for the sake of
    // the caller's extra flags. Frame styles need SWP_FRAMECHANGED here, because the system keeps
    // the old frame measurements until it is told to work them out again.
    if (nFlags) ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Works as ModifyStyle does, with the same order of masks and the same meaning of FALSE, but on
// the extended style word. DragAcceptFiles relies on it.
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_EXSTYLE);
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) return FALSE;
    ::SetWindowLongA(hWnd, GWL_EXSTYLE, (LONG)newStyle);
    if (nFlags) ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// The return value is the control's former identifier, as SetWindowLongPtr hands back the value it
// replaced.
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, vaelmor::afx::safeHwnd(pWnd)); }
void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }

void CWnd::GetWindowText(CString& rString) const {
    // The length leaves out the terminator, so the copy is allowed n + 1 characters. It may also
    // be larger than the real text, which is why ReleaseBuffer then sets the string's length from
    // the terminator actually written.
    int n = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(n), n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
// WM_SETICON answers with the icon that was set before for that size, so the caller can put it
// back or destroy it.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon); }
HICON CWnd::GetIcon(BOOL bBigIcon) const { return (HICON)::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null pMenu takes the menu bar off the window.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// Family.

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, vaelmor::afx::safeHwnd(pWndNewParent))); }
// An owner recorded by SetOwner takes precedence; without one the parent answers.
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
// Only the handle kept in this object changes. The system's own owner link, which GetTopLevelOwner
// and CenterWindow follow, is left as it was.
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = vaelmor::afx::safeHwnd(pOwnerWnd); }

// Climbs only while the window has WS_CHILD, so a window that is not a child gives itself. The
// style test matters because GetParent on a popup returns its owner, and the climb would otherwise
// go on past the popup.
CWnd* CWnd::GetParentOwner() const {
    HWND h = m_hWnd;
    while (h && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return FromHandle(h);
}

// Climbs until GetParent gives null. Since GetParent answers with the owner for an owned popup,
// the climb crosses owner links as well: a button in a dialog owned by a frame leads to the frame.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd, parent;
    while ((parent = ::GetParent(h)) != nullptr) h = parent;
    return FromHandle(h);
}

// Follows owner links alone, then takes the root of the last window reached. A child window has no
// owner, so the loop does not move and GA_ROOT finds the top-level window that contains it.
CWnd* CWnd::GetTopLevelOwner() const {
    HWND h = m_hWnd, owner;
    while ((owner = ::GetWindow(h, GW_OWNER)) != nullptr) h = owner;
    return FromHandle(::GetAncestor(h, GA_ROOT));
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* PASCAL CWnd::FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
}
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

// Picks a window fit to own a dialog or message box, starting from hParent or, without one, from
// the main window. If pWndTop is given, the topmost window above the owner may also be disabled.
// For a button in dialog D owned by frame F, the result is D, while F is disabled and stored in
// *pWndTop.
HWND PASCAL CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop) {
    HWND h = hParent;
    if (!h) h = vaelmor::afx::safeHwnd(AfxGetMainWnd());
    // A popup cannot be owned by a child window.
    while (h && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    // From here the climb takes in owners as well as parents, so top ends as the last window of
    // the chain. It stays null if there was no window to start from.
    HWND top = h, temp = h;
    while (temp) {
        top = temp;
        temp = ::GetParent(top);
    }
    // Only a defaulted owner is replaced by its last active popup, so that a new box appears over
    // a popup already open. A parent the caller named is respected.
    if (!hParent && h) h = ::GetLastActivePopup(h);
    // The handle is passed back only when this call did the disabling, and the caller must then
    // enable that window again. A window that was already disabled, or that is itself the owner,
    // gives null, so the caller does not enable something it never disabled.
    if (pWndTop) {
        if (top && ::IsWindowEnabled(top) && top != h) {
            *pWndTop = top;
            ::EnableWindow(top, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    return h;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
    return FromHandle(GetSafeOwner_(vaelmor::afx::safeHwnd(pParent), pWndTop));
}

// Dialog items.

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Gives the bare handle without going through a CWnd. phWnd must point to storage, as it is
// written without a test, and it receives null if there is no such item.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const { return (int)::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount); }

// The string is emptied first, so a missing item leaves it empty and returns 0, the same answer as
// for an item without text.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    HWND item = ::GetDlgItem(m_hWnd, nID);
    if (!item) return 0;
    int n = ::GetWindowTextLengthA(item);
    ::GetWindowTextA(item, rString.GetBufferSetLength(n), n + 1);
    rString.ReleaseBuffer();
    // Measured after ReleaseBuffer, so it counts the characters really copied, which can be fewer
    // than n.
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
// A result of 0 may be a true zero or a failed conversion; only *lpTrans tells them apart, so pass
// lpTrans where that matters.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

// Both ends of the range are included and the lowest checked identifier wins. A result of 0 means
// that none is checked, so 0 should not be used as a button's identifier here.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id)) return id;
    return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, vaelmor::afx::safeHwnd(pWndCtl), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, vaelmor::afx::safeHwnd(pWndCtl), bPrevious));
}

void CWnd::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

// Geometry.

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// A RECT is laid out as two POINTs, left and top followed by right and bottom, so each corner is
// converted in place as a point of its own.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, vaelmor::afx::safeHwnd(pwndTo), lpPoint, nCount);
}
// The count of 2 covers the two corners of the rectangle, seen as an array of points.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, vaelmor::afx::safeHwnd(pwndTo), (LPPOINT)lpRect, 2); }

// A null pWndInsertAfter has the value of HWND_TOP, so the window rises to the top of the z-order
// unless nFlags holds SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
// The subtraction is done in long long because the difference of two ints may not fit in one: from
// -2,000,000,000 to 2,000,000,000 is 4,000,000,000. lpRect is read without a test and must not be
// null.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    // The width and height of any rectangle, held to an int: the window
    // layer holds them to its range in turn.
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, vaelmor::user::saturated((long long)lpRect->right - lpRect->left),
                 vaelmor::user::saturated((long long)lpRect->bottom - lpRect->top), bRepaint);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::CheckAutoCenter() { return TRUE; }

// Centres the window on another one and then keeps it inside a bounding area. A top-level window
// is placed in screen coordinates within the work area, a child in its parent's client coordinates
// within the parent.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    DWORD style = GetStyle();
    HWND center = vaelmor::afx::safeHwnd(pAlternateOwner);
    // Without an alternate, a child is centred on its parent and any other window on its owner. A
    // window without an owner leaves center null, which the top-level branch below accepts.
    if (!pAlternateOwner) center = (style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT dlg;
    ::GetWindowRect(m_hWnd, &dlg);
    RECT area, centerRect;
    if (!(style & WS_CHILD)) {
        if (center) {
            DWORD cs = (DWORD)::GetWindowLongA(center, GWL_STYLE);
            // A hidden or minimised window gives no useful place to centre on, so the work area
            // takes its part.
            if (!(cs & WS_VISIBLE) || (cs & WS_MINIMIZE)) center = nullptr;
        }
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        if (center) ::GetWindowRect(center, &centerRect);
        else centerRect = area;
    } else {
        // SetWindowPos places a child in its parent's client coordinates, so the centring
        // rectangle is mapped into them. When center is the parent itself, the mapping changes
        // nothing.
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        ::GetClientRect(center, &centerRect);
        ::MapWindowPoints(center, parent, (LPPOINT)&centerRect, 2);
    }
    int w = dlg.right - dlg.left, h = dlg.bottom - dlg.top;
    // The middle of the target less half of the window's own width. A target from 100 to 500 and a
    // window 200 wide give 300 - 100, so x is 200.
    int x = (centerRect.left + centerRect.right) / 2 - w / 2;
    int y = (centerRect.top + centerRect.bottom) / 2 - h / 2;
    // The far edge is corrected before the near one, so a window larger than the area keeps its
    // left and top edges in view. With an area from 0 to 800 and a width of 1000, x first becomes
    // -200 and then 0.
    if (x + w > area.right) x = area.right - w;
    if (x < area.left) x = area.left;
    if (y + h > area.bottom) y = area.bottom - h;
    if (y < area.top) y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// State.

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
void CWnd::ShowOwnedPopups(BOOL bShow) { ::ShowOwnedPopups(m_hWnd, bShow); }

// Painting.

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::InvalidateRgn(CRgn*, BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn*, UINT flags) { return ::RedrawWindow(m_hWnd, lpRectUpdate, nullptr, flags); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
// Turning redrawing back on does not by itself repaint what changed meanwhile; the caller should
// invalidate the window afterwards.
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }
// Only one window can be locked at a time, so keep the lock short. UnlockWindowUpdate passes null
// and therefore releases the lock whichever window holds it.
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// Scroll bars.

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos); }
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
// Fills in the size and mask itself, so the caller need not prepare the structure; what it held in
// those two fields is overwritten.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}
// Unlike GetScrollInfo, this leaves fMask to the caller, who must set it to say which fields
// count.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system call returns the scroll box's position, where 0 is an ordinary value, so it is
    // not used as a sign of success.
    return TRUE;
}
// The highest position the scroll box can reach, which is less than the maximum once there is a
// page size.
int CWnd::GetScrollLimit(int nBar) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, nBar, &si)) return 0;
    // A range of 0 to 99 with a page of 10 gives 99 - 9 = 90. A page of 0 takes nothing off,
    // leaving 99. A page of 200 would give -100, and the outer max holds that to the minimum, 0.
    return std::max(si.nMax - std::max((int)si.nPage - 1, 0), si.nMin);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, (UINT)nSBFlags, nArrowFlags); }

// Timers.

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    // With a null lpfnTimer the ticks arrive as WM_TIMER messages, the ones OnTimer is there to
    // handle.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// Modal loops.

int CWnd::RunModalLoop(DWORD) {
    // Both flags are set before the loop starts, so ContinueModal answers TRUE to code that runs
    // inside it until EndModalLoop is called.
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    INT_PTR r = vaelmor::user::runModalLoop(m_hWnd, IDCANCEL);
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // A result stored by EndModalLoop wins over the loop's own. The value -1 stands for no stored
    // result, so EndModalLoop(-1) lets the loop's value through.
    return m_nModalResult != -1 ? m_nModalResult : (int)r;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// Records the result and withdraws the permission to continue. WF_MODALLOOP stays set until
// RunModalLoop itself gets control back.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) m_nFlags &= ~WF_CONTINUEMODAL;
}

// Exchanges nothing, so UpdateData succeeds on a class that has no fields to exchange.
void CWnd::DoDataExchange(CDataExchange*) {}

// Runs DoDataExchange in one direction: TRUE takes values from the controls into the members,
// FALSE fills the controls from the members. The result is TRUE only if the exchange ran to its
// end without an exception.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    // A reference to shared state, not a copy. The former handle is saved and put back at the end,
    // so an UpdateData called during another one's exchange leaves the outer window's mark in
    // place.
    HWND& lockout = vaelmor::afx::lockoutNotifyWindow();
    HWND oldLockout = lockout;
    lockout = m_hWnd;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        ok = TRUE;
    } catch (CUserException* e) {
        // The user has been told what is wrong.
        e->Delete();
    } catch (CException* e) {
        // CUserException is itself a CException, so its handler has to come first; otherwise a
        // failed validation would be reported to the user a second time here. Both handlers delete
        // the exception they caught.
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    lockout = oldLockout;
    return ok;
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    // The system would title a box without a caption "Error", so the application's name is put in
    // instead.
    if (!lpszCaption) lpszCaption = AfxGetAppName();
    return ::MessageBoxA(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(dwData, nCmd);
}

// The same bit goes into the add mask or the remove mask, so asking for the present state again
// changes nothing.
void CWnd::DragAcceptFiles(BOOL bAccept) { ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0); }

// Returns the former setting, so a caller can restore it later.
BOOL CWnd::EnableToolTips(BOOL bEnable) {
    BOOL old = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) m_nFlags |= WF_TOOLTIPS;
    else m_nFlags &= ~WF_TOOLTIPS;
    return old;
}

// The default handlers.

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// FALSE stops the creation of the window, so an override should normally return the base's answer.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
// For an ordinary window, DefWindowProc answers WM_CLOSE by destroying it. An override that wants
// to keep the window open returns without calling the base.
void CWnd::OnClose() { Default(); }
// The default processing validates the update region. An override that neither calls the base nor
// paints through BeginPaint will be sent WM_PAINT again and again.
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
// Moving, sizing, minimising and closing from the system menu are carried out by the default
// processing, so an override must pass on each command it does not handle itself.
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
// DefWindowProc sends WM_SIZE and WM_MOVE while handling this message. An override that does not
// call the base therefore keeps OnSize and OnMove from being reached.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
