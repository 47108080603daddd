// The control bars: CControlBar takes its room at the parent's top or
// bottom edge when the parent lays its bars out, and CToolBar fills the
// toolbar control from a TOOLBAR resource and its bitmap. See bars.h.
#include "afxext.h"
#include "vaelmor/afx/resources.h"

// Lays control bars out along the edges of a parent window and builds toolbars from resources.
// RepositionBars starts from the client rectangle and sends one shared layout record to the
// children in its id range; each visible, aligned bar cuts its strip from that rectangle and moves
// there, and the left-over child gets what remains. CToolBar joins in by giving its size through
// CalcFixedLayout, measured from the buttons in the control. A toolbar must be created before it
// is loaded, because loading works through messages to its window.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    // A bar without its own rule keeps the size its window has now.
    CRect r;
    GetWindowRect(&r);
    return CSize(r.Width(), r.Height());
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZEPARENT) return OnSizeParent((AFX_SIZEPARENTPARAMS*)lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnSizeParent(AFX_SIZEPARENTPARAMS* layout) {
    // A hidden bar takes no room, so its neighbours close the gap.
    if (!layout || !(GetStyle() & WS_VISIBLE)) return 0;
    const BOOL horz = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    // A bar with no alignment leaves the shared rectangle as it was and is not moved.
    if (!horz && !(m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))) return 0;
    CRect room(layout->rect);
    CSize size = CalcFixedLayout(layout->bStretch, horz);
    CRect place = room;
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        // With a room from 0 to 600 and a bar 28 high, the bar gets 0 to 28 and the next one
        // starts from 28.
        place.bottom = place.top + size.cy;
        room.top = place.bottom;
    } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        place.top = place.bottom - size.cy;
        room.bottom = place.top;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        place.right = place.left + size.cx;
        room.left = place.right;
    } else {
        place.left = place.right - size.cx;
        room.right = place.left;
    }
    if (horz) layout->sizeTotal.cy += place.Height();
    else layout->sizeTotal.cx += place.Width();
    // Written back so that the next bar, and at last the left-over child, sees only the room still
    // free.
    layout->rect = room;
    // The z-order must stay as it is, because RepositionBars is walking the children in that order
    // while this runs.
    SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    // The bar styles stay with the bar; the window takes the rest and the
    // control's own styles.
    m_dwStyle = dwStyle & CBRS_ALL;
    m_rectBorders = rcBorders;
    // Only dwStyle is masked: dwCtrlStyle is added afterwards, so toolbar styles survive even
    // where their bits coincide with bar styles.
    const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD;
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 100, 100), pParentWnd, nID)) return FALSE;
    // The control has to know the size of TBBUTTON before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName) {
    const HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    const vaelmor::afx::ResourceTable* table = vaelmor::afx::moduleResources(module);
    const vaelmor::afx::ToolbarResource* bar =
        table ? table->findToolbar(vaelmor::afx::ResourceKey(lpszResourceName)) : nullptr;
    // An unknown resource returns before anything is changed, so the present buttons stay.
    if (!bar) return FALSE;
    // A button is its picture with a margin of 7 pixels, as MFC sizes it.
    SetSizes(CSize(bar->width + 7, bar->height + 7), CSize(bar->width, bar->height));
    if (!SetButtons(bar->buttons.data(), (int)bar->buttons.size())) return FALSE;
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    const HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    HBITMAP strip = ::LoadBitmapA(module, lpszResourceName);
    if (!strip) return FALSE;
    // With a null instance the second field is read as a bitmap handle instead of a resource id.
    TBADDBITMAP add{nullptr, (UINT_PTR)strip};
    // The answer is the index of the first new picture, or -1 on failure, so 0 counts as success.
    return SendMessage(TB_ADDBITMAP, 0, (LPARAM)&add) >= 0;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    while (SendMessage(TB_BUTTONCOUNT) > 0) SendMessage(TB_DELETEBUTTON, 0);
    // Counts pictures apart from buttons, since a separator has none in the strip: a button, a
    // separator and a button use pictures 0 and 1.
    int picture = 0;
    // A null array leaves the toolbar empty and still succeeds.
    for (int i = 0; lpIDArray && i < nIDCount; ++i) {
        TBBUTTON b{};
        b.idCommand = (int)lpIDArray[i];
        if (lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
        } else {
            b.iBitmap = picture++;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
        // Buttons go in one at a time, so a failure leaves the earlier ones in place.
        if (!SendMessage(TB_ADDBUTTONS, 1, (LPARAM)&b)) return FALSE;
    }
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
}

int CToolBar::GetCount() const { return (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0); }

int CToolBar::CommandToIndex(UINT nIDFind) const { return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0); }

UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON b{};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&b)) return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)b.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    // A failed query yields an empty rectangle, which lets CalcFixedLayout count such a button as
    // no width.
    if (!::SendMessageA(m_hWnd, TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect) && lpRect) ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON b{};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&b)) return 0;
    // Style in the low half, state in the high half: a plain enabled button, with state 4 and
    // style 0, gives 0x00040000.
    return (UINT)b.fsStyle | ((UINT)b.fsState << 16);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    TBBUTTON b{};
    // The index is turned into the button first because TB_SETSTATE addresses a button by its
    // command id.
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&b)) return;
    ::SendMessageA(m_hWnd, TB_SETSTATE, (WPARAM)b.idCommand, MAKELONG((nStyle >> 16) & 0xFF, 0));
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // Across the whole edge when stretched, one row of buttons high, with
    // the control's own room above and below the row.
    int width = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CRect r;
        GetItemRect(i, &r);
        width = r.right > width ? (int)r.right : width;
    }
    // The width is the furthest right edge plus 2. With no borders, an edge at 200 and buttons 22
    // high give 202 by 26.
    CSize size(width + 2 + m_rectBorders.left + m_rectBorders.right,
               m_sizeButton.cy + 4 + m_rectBorders.top + m_rectBorders.bottom);
    if (bStretch && bHorz) {
        CWnd* parent = GetParent();
        CRect client;
        if (parent) parent->GetClientRect(&client);
        size.cx = client.Width();
    }
    return size;
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    // A caller's rectangle replaces the client area as the starting room.
    if (lpRectClient) layout.rect = *lpRectClient;
    else ::GetClientRect(m_hWnd, &layout.rect);
    // The no-position flag can be combined with a mode, so it is masked off before the comparison.
    const bool query = (nFlag & ~reposNoPosLeftOver) == reposQuery;
    HWND leftOver = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The cast to WORD drops a sign extension, so an id such as 0xE800 compares as itself.
        const UINT id = (UINT)(WORD)::GetDlgCtrlID(child);
        // Tested before the range, because the left-over child's id may lie inside it and it must
        // not be laid out as a bar.
        if (id == nIDLeftOver) leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && !query) ::SendMessageA(child, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (query) {
        // The bars are asked for their sizes without being moved.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const UINT id = (UINT)(WORD)::GetDlgCtrlID(child);
            // Only windows with a permanent CControlBar object can be asked for a size; other
            // children are skipped.
            CControlBar* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
            if (id < nIDFirst || id > nIDLast || id == nIDLeftOver || !bar || !(bar->GetStyle() & WS_VISIBLE)) continue;
            // Uses the same size call and the same order of edges as OnSizeParent, so that a query
            // agrees with a real layout.
            const CSize size = bar->CalcFixedLayout(bStretch, (bar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0);
            if (bar->m_dwStyle & CBRS_ALIGN_TOP) layout.rect.top += size.cy;
            else if (bar->m_dwStyle & CBRS_ALIGN_BOTTOM) layout.rect.bottom -= size.cy;
            else if (bar->m_dwStyle & CBRS_ALIGN_LEFT) layout.rect.left += size.cx;
            else if (bar->m_dwStyle & CBRS_ALIGN_RIGHT) layout.rect.right -= size.cx;
        }
        if (lpRectParam) *lpRectParam = layout.rect;
        return;
    }
    // Here lpRectParam holds four margins, not a rectangle: 2 on each side turns 0 to 600 into 2
    // to 598.
    if (lpRectParam && (nFlag & reposExtra)) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (leftOver && !(nFlag & reposNoPosLeftOver))
        ::SetWindowPos(leftOver, nullptr, layout.rect.left, layout.rect.top, layout.rect.right - layout.rect.left,
                       layout.rect.bottom - layout.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}
