// The title tip of the grid control, with texts of several lines.
#include "TitleTip.h"

#include <algorithm>

// Shows a cell's text in a popup window over the grid and takes itself away when the pointer
// leaves. Show splits and measures the text, places the window and captures the mouse; the lines,
// font, line height and colours it stores are what OnPaint draws with. Thanks to the capture,
// moves and clicks outside the tip reach it as well, and the handlers hide it and hand the message
// on to the parent. Show does nothing until a parent with a window is known.
BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CTitleTip::CTitleTip() = default;

CTitleTip::~CTitleTip() {
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CTitleTip::Create(CWnd* pParentWnd) {
    // Once the window exists, a further call succeeds without changing it, and the parent passed
    // in is ignored.
    if (GetSafeHwnd()) return TRUE;
    WNDCLASS wc{};
    HINSTANCE instance = AfxGetInstanceHandle();
    if (!::GetClassInfo(instance, TITLETIP_CLASSNAME, &wc)) {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_INFOBK + 1);
        wc.lpszClassName = TITLETIP_CLASSNAME;
        if (!AfxRegisterClass(&wc)) return FALSE;
    }
    if (pParentWnd) m_pParentWnd = pParentWnd;
    // Made hidden and with no size; Show gives it both place and size.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TITLETIP_CLASSNAME, nullptr, WS_BORDER | WS_POPUP, 0, 0, 0, 0,
                    m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

BOOL CTitleTip::IsShowing() const { return GetSafeHwnd() && IsWindowVisible(); }

void CTitleTip::Show(CRect rectTitle, LPCSTR lpszTitleText, int xoffset, LPRECT lpHoverRect, const LOGFONT* lpLogFont,
                     COLORREF crTextClr, COLORREF crBackClr) {
    // A tip already on screen is left as it is, so a new text needs Hide first.
    if (rectTitle.IsRectEmpty() || IsShowing() || !m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return;
    if (!GetSafeHwnd() && !Create(m_pParentWnd)) return;

    // The lines, each with a blank before and after.
    m_lines.RemoveAll();
    CString text = lpszTitleText ? lpszTitleText : "";
    // "a\nb" gives two lines, and a newline at the end gives a last blank one. A null text still
    // makes one line, so m_lines is never empty below.
    for (int start = 0;;) {
        int nl = text.Find('\n', start);
        m_lines.Add(" " + (nl < 0 ? text.Mid(start) : text.Mid(start, nl - start)) + " ");
        if (nl < 0) break;
        start = nl + 1;
    }

    // The font given, else the parent's.
    m_font.DeleteObject();
    m_hasFont = false;
    if (lpLogFont) {
        m_logFont = *lpLogFont;
        m_hasFont = m_font.CreateFontIndirect(&m_logFont) != FALSE;
    }
    CClientDC dc(this);
    CFont* old = nullptr;
    if (m_hasFont) old = dc.SelectObject(&m_font);
    else if (CFont* parentFont = m_pParentWnd->GetFont()) old = dc.SelectObject(parentFont);
    int widest = 0;
    m_lineHeight = 0;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CSize size = dc.GetTextExtent(m_lines[i]);
        // The line height comes from the widest line; the test for i == 0 makes sure that it is
        // set.
        if (size.cx > widest || i == 0) {
            widest = std::max(widest, (int)size.cx);
            m_lineHeight = size.cy;
        }
    }
    TEXTMETRIC tm{};
    // Must be read while the tip's font is still selected.
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
    widest += tm.tmOverhang;

    CRect title = rectTitle;
    m_pParentWnd->ClientToScreen(&title);
    m_rectHover = lpHoverRect ? CRect(*lpHoverRect) : rectTitle;
    // Kept in screen coordinates, which OnMouseMove compares with.
    m_pParentWnd->ClientToScreen(&m_rectHover);
    int lines = (int)m_lines.GetSize();
    // The first line takes the height of the title and each further one adds a line height: a
    // title of 20 and three lines of 16 give 20 + 32 = 52.
    CRect tip(title.left + xoffset, title.top, title.left + xoffset + widest + tm.tmOverhang + xoffset,
              title.top + title.Height() + (lines - 1) * m_lineHeight);
    // A single line that fits its cell needs no tip.
    if (tip.right <= title.right - xoffset && lines < 2) return;

    m_crText = crTextClr;
    m_crBack = crBackClr;
    SetWindowText(text);
    // SWP_NOACTIVATE leaves the focus where it is, so the tip does not interrupt typing.
    SetWindowPos(&wndTopMost, tip.left, tip.top, tip.Width(), tip.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    SetCapture();
}

void CTitleTip::Hide() {
    if (!GetSafeHwnd()) return;
    // Releasing the capture calls OnCaptureChanged, which may already hide the window; hiding it
    // again does no harm.
    if (GetCapture() == this) ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CTitleTip::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // CLR_DEFAULT keeps the tooltip background that the class brush has painted.
    if (m_crBack != CLR_DEFAULT) dc.FillSolidRect(client, m_crBack);
    if (m_crText != CLR_DEFAULT) dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    CFont* old = nullptr;
    if (m_hasFont) old = dc.SelectObject(&m_font);
    else if (m_pParentWnd)
        if (CFont* parentFont = m_pParentWnd->GetFont()) old = dc.SelectObject(parentFont);
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) dc.TextOut(0, (int)i * m_lineHeight, m_lines[i]);
    if (old) dc.SelectObject(old);
}

// The click or move that reaches the tip is meant for the grid under it.
void CTitleTip::PassOn(UINT message, UINT nFlags, CPoint point) {
    if (!m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return;
    // The point goes through screen coordinates, from the tip's client area to the parent's.
    ClientToScreen(&point);
    m_pParentWnd->ScreenToClient(&point);
    m_pParentWnd->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CTitleTip::OnMouseMove(UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_rectHover.PtInRect(screen)) return;
    // Hidden before the move is passed on, so that IsShowing is false if the parent calls Show for
    // another cell while handling it.
    Hide();
    PassOn(WM_MOUSEMOVE, nFlags, point);
}

void CTitleTip::OnLButtonDown(UINT nFlags, CPoint point) {
    Hide();
    PassOn(WM_LBUTTONDOWN, nFlags, point);
}

void CTitleTip::OnRButtonDown(UINT nFlags, CPoint point) {
    Hide();
    PassOn(WM_RBUTTONDOWN, nFlags, point);
}

void CTitleTip::OnCaptureChanged(CWnd* pWnd) {
    // Without the capture the tip could not see the pointer leave, so it must not stay up.
    if (pWnd != this && IsShowing()) ShowWindow(SW_HIDE);
}
