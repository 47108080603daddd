// The icon button; see CIconButton.h.
#include "luxplan/common/CIconButton.h"

// Paints an owner-drawn button with an icon, a caption and two pairs of colours, one for the lit
// state and one for rest. The lit state is m_bMouseOver: OnMouseMove sets it and captures the
// mouse, so that moves outside the button still arrive and can end it. Losing the focus, being
// disabled or a cancelled mode end it too, through LeaveMouseOver. A change of the lit state only
// invalidates; DrawItem reads the state and paints everything. Both icon handles belong to the
// button.
BEGIN_MESSAGE_MAP(CIconButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

namespace {

// An icon's size as twice its hot spot, as the icon information gives it;
// false when the information cannot be read.
bool iconSize(HICON icon, DWORD& width, DWORD& height) {
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) return false;
    // An icon's hot spot is its centre, so a hot spot of 16 by 16 gives 32 by 32.
    width = info.xHotspot * 2;
    height = info.yHotspot * 2;
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete.
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    return true;
}

}  // namespace

CIconButton::CIconButton() {
    // The colours of the moment: they do not follow later changes of the scheme.
    m_crColors[0] = m_crColors[2] = ::GetSysColor(COLOR_BTNFACE);
    m_crColors[1] = m_crColors[3] = ::GetSysColor(COLOR_BTNTEXT);
}

CIconButton::~CIconButton() { FreeIcons(); }

void CIconButton::FreeIcons() {
    if (m_hIconIn) ::DestroyIcon(m_hIconIn);
    if (m_hIconOut) ::DestroyIcon(m_hIconOut);
    m_hIconIn = m_hIconOut = nullptr;
    m_dwWidthIn = m_dwHeightIn = m_dwWidthOut = m_dwHeightOut = 0;
}

int CIconButton::SetIcon(WORD nIconIn, WORD nIconOut) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nIconIn), RT_GROUP_ICON);
    // Size 0 without LR_DEFAULTSIZE loads the resource's actual size, and without LR_SHARED the
    // handle is the button's own to destroy. Both icons are looked up in the module found for the
    // first.
    HICON in = (HICON)::LoadImageA(module, MAKEINTRESOURCE(nIconIn), IMAGE_ICON, 0, 0, 0);
    HICON out = nIconOut ? (HICON)::LoadImageA(module, MAKEINTRESOURCE(nIconOut), IMAGE_ICON, 0, 0, 0) : nullptr;
    return SetIcon(in, out);
}

// Takes over both handles, even on failure: icons whose size cannot be read are destroyed and 1 is
// returned. A second icon without a first is destroyed as well, as DrawItem draws no icon without
// the first.
int CIconButton::SetIcon(HICON hIconIn, HICON hIconOut) {
    FreeIcons();
    // One handle for both states is held once.
    if (hIconOut == hIconIn) hIconOut = nullptr;
    if (hIconIn) {
        m_hIconIn = hIconIn;
        m_hIconOut = hIconOut;
        if (!iconSize(m_hIconIn, m_dwWidthIn, m_dwHeightIn) ||
            (m_hIconOut && !iconSize(m_hIconOut, m_dwWidthOut, m_dwHeightOut))) {
            FreeIcons();
            return 1;
        }
    } else if (hIconOut) {
        ::DestroyIcon(hIconOut);
    }
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

// Indices 0 and 1 are background and text of the lit button, 2 and 3 those at rest; a higher index
// changes nothing and returns 3.
int CIconButton::SetColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint) {
    if (nIndex > 3) return 3;
    m_crColors[nIndex] = crColor;
    if (bRepaint && m_hWnd) Invalidate();
    return 0;
}

void CIconButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    SetButtonStyle((GetStyle() & 0xFF) | BS_OWNERDRAW, TRUE);
}

LRESULT CIconButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A quick second click is a second click, not a double click.
    if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const bool pressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const bool disabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    const bool lit = pressed || m_bMouseOver;
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const CRect item(lpDrawItemStruct->rcItem);

    dc->FillSolidRect(&item, m_crColors[lit ? 0 : 2]);
    dc->SetBkMode(TRANSPARENT);
    if (pressed) dc->Draw3dRect(&item, shadow, highlight);
    else if (m_bMouseOver) dc->Draw3dRect(&item, highlight, shadow);

    CString caption;
    GetWindowText(caption);
    CRect captionArea = item;
    if (m_hIconIn) {
        const bool useIn = lit || !m_hIconOut;
        HICON icon = useIn ? m_hIconIn : m_hIconOut;
        const int width = (int)(useIn ? m_dwWidthIn : m_dwWidthOut);
        const int height = (int)(useIn ? m_dwHeightIn : m_dwHeightOut);
        // In an item 100 wide starting at 0, an icon 32 wide stands at 34 alone; beside a caption
        // it stands at 3 and the caption's area starts at 35.
        int x = caption.IsEmpty() ? item.left + (item.Width() - width) / 2 : item.left + 3;
        int y = item.top + (item.Height() - height) / 2;
        if (!caption.IsEmpty()) captionArea.left += width + 3;
        if (pressed) {
            ++x;
            ++y;
        }
        dc->DrawState(CPoint(x, y), CSize(width, height), icon, disabled ? DSS_DISABLED : DSS_NORMAL, (HBRUSH) nullptr);
    }

    if (!caption.IsEmpty()) {
        if (pressed) captionArea.OffsetRect(1, 1);
        CRect text = captionArea;
        // DT_CALCRECT draws nothing but fits the rectangle to the wrapped text, which is then
        // centred by half of the space left over.
        dc->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        text.OffsetRect((captionArea.Width() - text.Width()) / 2, (captionArea.Height() - text.Height()) / 2);
        if (disabled) {
            // The light copy goes first, one pixel down and right, so that the dark one over it
            // looks engraved.
            text.OffsetRect(1, 1);
            dc->SetTextColor(highlight);
            dc->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER);
            text.OffsetRect(-1, -1);
            dc->SetTextColor(shadow);
            dc->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER);
        } else {
            dc->SetTextColor(m_crColors[lit ? 1 : 3]);
            dc->DrawText(caption, &text, DT_WORDBREAK | DT_CENTER);
        }
    }
}

// Leaves the capture as it is; OnMouseMove gives it back once the pointer is off the button.
void CIconButton::LeaveMouseOver() {
    if (!m_bMouseOver) return;
    m_bMouseOver = FALSE;
    Invalidate();
}

void CIconButton::OnMouseMove(UINT nFlags, CPoint point) {
    CButton::OnMouseMove(nFlags, point);
    // A drag that began elsewhere and comes in with the left button held does not light it.
    if ((nFlags & MK_LBUTTON) && !m_bMouseOver) return;
    if (::GetCapture() != m_hWnd && ::GetActiveWindow() && (GetOwner() || GetParent())) {
        m_bMouseOver = TRUE;
        SetCapture();
        Invalidate();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // The capture sends moves from outside here too, so the window under the pointer tells whether
    // it has left.
    HWND under = ::WindowFromPoint(screen);
    if (!under || under == m_hWnd) return;
    LeaveMouseOver();
    // The lit state is ended before the release, so OnCaptureChanged finds nothing lit. With the
    // left button down the capture stays, because the standard button needs it to finish the
    // press.
    if (!(nFlags & MK_LBUTTON) && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CIconButton::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    LeaveMouseOver();
}

void CIconButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) LeaveMouseOver();
}

void CIconButton::OnEnable(BOOL bEnable) {
    CButton::OnEnable(bEnable);
    if (!bEnable) LeaveMouseOver();
}

void CIconButton::OnCancelMode() {
    CButton::OnCancelMode();
    LeaveMouseOver();
}

void CIconButton::OnCaptureChanged(CWnd* pWnd) {
    if (m_bMouseOver) {
        // Only a capture that is still the button's own is let go: one
        // that went to another window stays with it.
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        Invalidate();
    }
    CButton::OnCaptureChanged(pWnd);
}

HBRUSH CIconButton::CtlColor(CDC*, UINT) {
    // Nothing is erased before DrawItem paints the whole button.
    return (HBRUSH)::GetStockObject(HOLLOW_BRUSH);
}

BOOL CIconButton::OnClicked() {
    // The parent hears of the click as of any button's.
    return FALSE;
}
