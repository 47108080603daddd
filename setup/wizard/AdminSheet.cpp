// The installer's wizard and its banner; see AdminSheet.h.
#include "AdminSheet.h"

#include "setup_resource.h"
#include "vaelmor/codepage.h"

namespace {

constexpr int kBannerLine = 60;     // pixels below the client top
constexpr int kBannerHeight = 65;   // where the pages below the banner start
constexpr int kCoverShorter = 68;   // a covering page is the sheet's height less this

}  // namespace

void CreateBannerFont(CFont& font) {
    font.CreateFont(16, 7, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
}

BEGIN_MESSAGE_MAP(CAdmin, CPropertySheet)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETHEADERTEXT, OnSetHeaderText)
END_MESSAGE_MAP()

CAdmin::CAdmin(SetupSettings& settings)
    : CPropertySheet("管理员向导"),
      m_welcome(settings),
      m_agreement(settings),
      m_user(settings),
      m_destination(settings),
      m_last(settings) {
    // The order of these calls is the order of the wizard's pages. The sheet keeps pointers to
    // them, which is why the pages are members that live as long as it does.
    AddPage(&m_welcome);
    AddPage(&m_agreement);
    AddPage(&m_user);
    AddPage(&m_destination);
    AddPage(&m_last);
    SetWizardMode();
}

BOOL CAdmin::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    if (CWnd* help = GetDlgItem(IDHELP)) help->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CAdmin::PreTranslateMessage(MSG* pMsg) {
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
    // Swallowed before the base class sees it, since Escape would otherwise act as Cancel.
    if (key && pMsg->wParam == VK_ESCAPE) return TRUE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void CAdmin::PlaceCoveringBanner(CPropertyPage& page) {
    CRect sheet;
    GetWindowRect(&sheet);
    // A sheet 400 pixels high gives a page 332 high, starting at the top and so hiding the banner.
    page.MoveWindow(0, 0, sheet.Width(), sheet.Height() - kCoverShorter);
}

void CAdmin::PlaceBelowBanner(CPropertyPage& page, CSize& size) {
    // The page loses the banner's height once, however often it is shown.
    if (size.cx == 0) {
        CRect r;
        page.GetWindowRect(&r);
        size = CSize(r.Width(), r.Height() - kBannerHeight);
    }
    page.MoveWindow(0, kBannerHeight, size.cx, size.cy);
}

BOOL CAdmin::OnEraseBkgnd(CDC* pDC) {
    // The default erase comes first and the banner is painted over it; TRUE then tells Windows
    // that the background is done.
    if (CWnd* tab = GetTabControl()) tab->ShowWindow(SW_HIDE);
    Default();
    PaintBanner(*pDC);
    return TRUE;
}

void CAdmin::PaintBanner(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    // This fills the whole client area, not just the banner strip, so a caller painting outside an
    // erase must clip out the child windows first.
    dc.FillSolidRect(client, ::GetSysColor(COLOR_WINDOW));
    CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    // The pen that was there before is kept from this first selection only and put back at the
    // end, because a pen still selected in a DC can't be deleted. The shadow line at 59 above the
    // highlight at 60 looks engraved.
    CPen* old = dc.SelectObject(&shadow);
    dc.MoveTo(client.left, client.top + kBannerLine - 1);
    dc.LineTo(client.right, client.top + kBannerLine - 1);
    dc.SelectObject(&highlight);
    dc.MoveTo(client.left, client.top + kBannerLine);
    dc.LineTo(client.right, client.top + kBannerLine);
    dc.SelectObject(old);

    CBitmap icon;
    if (icon.LoadBitmap(IDB_BANNER)) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* was = memory.SelectObject(&icon);
        // The 49-pixel picture starts 60 from the right edge, which leaves a margin of 11; the
        // text below stops 10 pixels short of it.
        dc.BitBlt(client.right - 60, 5, 49, 49, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(was);
    }
    if (m_header[0]) {
        CFont font;
        CreateBannerFont(font);
        CFont* was = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        CRect text(18, 12, client.right - 70, kBannerLine - 2);
        dc.DrawText(m_header, -1, &text, DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        dc.SelectObject(was);
    }
}

// SendMessage returns only after the handler has run, so the text's buffer stays valid throughout.
void CAdmin::SetHeaderText(const CString& text) { SendMessage(WM_SETHEADERTEXT, 0, (LPARAM)(LPCSTR)text); }

LRESULT CAdmin::OnSetHeaderText(WPARAM, LPARAM lParam) {
    if (!lParam) return 0;
    // Kept in the sheet's own buffer so that later erases can draw the same header again.
    vaelmor::gbkCopyCut(m_header, sizeof m_header, (const char*)lParam);
    if (CDC* dc = GetDC()) {
        // The pages and buttons shown keep their pixels, as a window that
        // clips its children would.
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            // A hidden child must not be clipped out, or stale pixels would remain where it lies.
            if (!child->IsWindowVisible()) continue;
            CRect r;
            child->GetWindowRect(&r);
            // Window rectangles come in screen coordinates, while the clipping works in the
            // sheet's client coordinates.
            ScreenToClient(&r);
            dc->ExcludeClipRect(&r);
        }
        PaintBanner(*dc);
        ReleaseDC(dc);
    }
    return 0;
}
