// CPropertySheet and CPropertyPage: the sheet is a dialog window laid out
// here from its pages' templates (the largest page gives the page area),
// with the buttons of its mode below it; each page is a child dialog of
// its template, made when first shown. See vaelmor/afx/propsheet.h.
#include <algorithm>

#include "afxdlgs.h"
#include "mfc_internal.h"
#include "../user/user_internal.h"
#include "vaelmor/afx/uidriver.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// Dialog units of the sheet's own controls.
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kMargin = 7;
constexpr short kTabHeader = 14;    // the row of tabs over a tabbed sheet's pages

const vaelmor::afx::DialogResource* pageTemplate(const CPropertyPage* page, HINSTANCE* module = nullptr) {
    return vaelmor::afx::findDialogResource(vaelmor::afx::ResourceKey(page->m_lpszTemplateName), module);
}

}  // namespace

// CPropertyPage.

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    m_psp.dwSize = sizeof m_psp;
    m_psp.pszTemplate = m_lpszTemplateName;
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName) {
    m_psp.dwSize = sizeof m_psp;
    m_psp.pszTemplate = m_lpszTemplateName;
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

BOOL CPropertyPage::OnSetActive() {
    // The page's window keeps what the person typed when it was left;
    // shown again, it shows the members.
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

// A page never ends itself: the sheet ends.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
    if (m_sheet && m_sheet->m_hWnd && !m_sheet->IsWizard())
        if (HWND apply = ::GetDlgItem(m_sheet->m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, bChanged);
}

BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }

// CPropertySheet.

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(PSM_SETWIZBUTTONS, OnSetWizButtons)
    ON_MESSAGE(PSM_PRESSBUTTON, OnPressButton)
    ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(PSM_GETCURRENTPAGEHWND, OnGetCurrentPageHwnd)
    ON_MESSAGE(PSM_GETTABCONTROL, OnGetTabControl)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof m_psh; }

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_startPage(iSelectPage) {
    m_psh.dwSize = sizeof m_psh;
    m_psh.hwndParent = vaelmor::afx::safeHwnd(pParentWnd);
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet("", pParentWnd, iSelectPage) {
    m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::~CPropertySheet() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage) return;
    pPage->m_sheet = this;
    if (pPage->m_strCaption.IsEmpty())
        if (const auto* res = pageTemplate(pPage)) pPage->m_strCaption = res->caption.c_str();
    m_pages.push_back(pPage);
    m_psh.nPages = (UINT)m_pages.size();
    if (m_tab.m_hWnd) m_tab.InsertItem((int)m_pages.size() - 1, pPage->m_strCaption);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    const int index = GetPageIndex(pPage);
    if (index < 0) return;
    if (index == m_active) m_active = -1;
    else if (index < m_active) --m_active;
    if (pPage->m_hWnd) pPage->DestroyWindow();
    pPage->m_sheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    m_psh.nPages = (UINT)m_pages.size();
    if (m_tab.m_hWnd) m_tab.DeleteItem(index);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[(size_t)nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active >= 0 ? m_active : (int)m_startPage); }

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (!m_hWnd) {
        m_startPage = (UINT)nPage;
        return TRUE;
    }
    if (nPage == m_active) return TRUE;
    return LeaveActivePage() && ShowPage(nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT) {
    m_strCaption = lpszText ? lpszText : "";
    if (m_hWnd) SetWindowText(m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const { return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr; }

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
    if (m_hWnd) ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}

void CPropertySheet::SetFinishText(LPCSTR lpszText) {
    if (!m_hWnd) return;
    if (HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH)) ::SetWindowTextA(finish, lpszText ? lpszText : "");
    OnSetWizButtons(0, PSWIZB_FINISH);
}

BOOL CPropertySheet::PressButton(int nButton) {
    if (!m_hWnd) return FALSE;
    return ::PostMessageA(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0);
}

INT_PTR CPropertySheet::DoModal() {
    if (m_pages.empty()) return -1;
    // The page area is the largest page, in the dialog units of the first
    // page's font, which the sheet takes for its own controls too.
    const vaelmor::afx::DialogResource* first = pageTemplate(m_pages.front());
    if (!first) {
        vaelmor::ui::print("\n找不到属性页的对话框资源。");
        return -1;
    }
    short cx = 0, cy = 0;
    for (CPropertyPage* page : m_pages)
        if (const auto* res = pageTemplate(page)) {
            cx = std::max(cx, res->cx);
            cy = std::max(cy, res->cy);
        }
    using namespace vaelmor::rc;
    const bool wizard = IsWizard();
    const short pageTop = wizard ? 0 : kMargin + kTabHeader;
    const short pageLeft = wizard ? 0 : kMargin + 4;
    const short width = wizard ? cx : (short)(cx + 2 * pageLeft);
    const short buttonsTop = (short)(pageTop + cy + (wizard ? 10 : kMargin + 4));
    DialogResource sheet = DIALOG(0, std::string(m_strCaption), 0, 0, width, (short)(buttonsTop + kButtonHeight + kMargin),
                                  DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, first->fontFace,
                                  first->fontPoints, WS_EX_CONTROLPARENT);
    sheet.add(CONTROL("", AFX_IDC_TAB_CONTROL, WC_TABCONTROLA, WS_TABSTOP | (wizard ? 0 : WS_VISIBLE), kMargin, kMargin,
                      (short)(width - 2 * kMargin), (short)(cy + kTabHeader + 4))
                  .without(wizard ? WS_VISIBLE : 0));
    // The buttons from the right: Help, then Cancel, then the mode's own.
    short x = (short)(width - kMargin - kButtonWidth);
    auto nextX = [&x](short gap) {
        short at = x;
        x = (short)(x - gap - kButtonWidth);
        return at;
    };
    const short helpX = nextX(kMargin);
    if (wizard) {
        sheet.add(CONTROL("", -1, "Static", SS_ETCHEDHORZ, 0, (short)(buttonsTop - 5), width, 1));
        const short cancelX = nextX(kMargin);
        const short nextButtonX = nextX(0);
        const short backX = nextX(0);
        sheet.add(PUSHBUTTON("< 上一步(&B)", ID_WIZBACK, backX, buttonsTop, kButtonWidth, kButtonHeight))
            .add(DEFPUSHBUTTON("下一步(&N) >", ID_WIZNEXT, nextButtonX, buttonsTop, kButtonWidth, kButtonHeight))
            .add(PUSHBUTTON("完成", ID_WIZFINISH, nextButtonX, buttonsTop, kButtonWidth, kButtonHeight).hidden())
            .add(PUSHBUTTON("取消", IDCANCEL, cancelX, buttonsTop, kButtonWidth, kButtonHeight));
    } else {
        const short applyX = nextX(kMargin);
        const short cancelX = nextX(kMargin);
        const short okX = nextX(kMargin);
        sheet.add(DEFPUSHBUTTON("确定", IDOK, okX, buttonsTop, kButtonWidth, kButtonHeight))
            .add(PUSHBUTTON("取消", IDCANCEL, cancelX, buttonsTop, kButtonWidth, kButtonHeight));
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            sheet.add(PUSHBUTTON("应用(&A)", ID_APPLY_NOW, applyX, buttonsTop, kButtonWidth, kButtonHeight).disabled());
    }
    sheet.add(PUSHBUTTON("帮助", IDHELP, helpX, buttonsTop, kButtonWidth, kButtonHeight));

    HWND parent = CWnd::GetSafeOwner_(m_psh.hwndParent, nullptr);
    bool enableParent = false;
    if (parent && parent != ::GetDesktopWindow() && ::IsWindowEnabled(parent)) {
        ::EnableWindow(parent, FALSE);
        enableParent = true;
    }
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    HWND created = vaelmor::user::createDialogWindow(nullptr, sheet, parent, nullptr, 0, true, this);
    vaelmor::user::mfcHooks().createContext = nullptr;
    if (created && (m_nFlags & WF_CONTINUEMODAL)) RunModalLoop(MLF_SHOWONIDLE);
    if (enableParent) ::EnableWindow(parent, TRUE);
    if (parent && m_hWnd && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(parent);
    if (m_tab.m_hWnd) m_tab.Detach();
    DestroyWindow();
    m_active = -1;
    m_nFlags &= ~WF_CONTINUEMODAL;
    return m_nModalResult;
}

void CPropertySheet::EndDialog(int nEndID) {
    EndModalLoop(nEndID);
    if (m_hWnd) ::EndDialog(m_hWnd, nEndID);
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) { return PreTranslateInput(pMsg); }

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    m_tab.Attach(::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL));
    for (size_t i = 0; i < m_pages.size(); ++i) m_tab.InsertItem((int)i, m_pages[i]->m_strCaption);
    if (IsWizard()) OnSetWizButtons(0, PSWIZB_NEXT);
    // The first page is there before the sheet's own opening runs, as the
    // sheet's window procedure makes it before MFC's OnInitDialog.
    ShowPage(std::min((int)m_startPage, (int)m_pages.size() - 1), 1);
    return OnInitDialog();
}

RECT CPropertySheet::PageRect() const {
    RECT r{0, 0, 0, 0};
    if (!IsWizard()) {
        r = RECT{kMargin + 4, kMargin + kTabHeader, 0, 0};
        ::MapDialogRect(m_hWnd, &r);
    }
    return r;
}

bool CPropertySheet::CreatePageWindow(CPropertyPage* page) {
    HINSTANCE module = nullptr;
    const vaelmor::afx::DialogResource* res = pageTemplate(page, &module);
    if (!res) {
        vaelmor::ui::print("\n找不到属性页的对话框资源 " + vaelmor::afx::ResourceKey(page->m_lpszTemplateName).toString() + "。");
        return false;
    }
    // The page as a child of the sheet: no frame of its own, its controls
    // reached by the sheet's dialog manager.
    vaelmor::afx::DialogResource child = *res;
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_THICKFRAME | WS_VISIBLE |
                                   WS_DISABLED | DS_CENTER)) |
                  WS_CHILD | DS_CONTROL;
    child.exStyle |= WS_EX_CONTROLPARENT;
    const RECT at = PageRect();
    const SIZE units = vaelmor::user::dialogBaseUnits(child.fontFace, child.fontPoints);
    child.x = (short)(at.left * 4 / units.cx);
    child.y = (short)(at.top * 8 / units.cy);
    page->m_pParentWnd = this;
    HWND h = vaelmor::user::createDialogWindow(module, child, m_hWnd, nullptr, 0, false, page);
    vaelmor::user::mfcHooks().createContext = nullptr;
    return h != nullptr;
}

bool CPropertySheet::ShowPage(int index, int direction) {
    while (index >= 0 && index < (int)m_pages.size()) {
        CPropertyPage* page = m_pages[(size_t)index];
        if (!page->m_hWnd && !CreatePageWindow(page)) return false;
        // The page's opening may have ended the sheet.
        if (!m_hWnd || !(m_nFlags & WF_CONTINUEMODAL)) return false;
        const int old = m_active;
        m_active = index;
        if (page->OnSetActive()) {
            if (old >= 0 && old != index && m_pages[(size_t)old]->m_hWnd) m_pages[(size_t)old]->ShowWindow(SW_HIDE);
            page->ShowWindow(SW_SHOW);
            if (m_tab.m_hWnd) m_tab.SetCurSel(index);
            if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
            return true;
        }
        m_active = old;
        if (!direction) return false;
        index += direction;
    }
    return false;
}

bool CPropertySheet::LeaveActivePage() {
    CPropertyPage* page = GetPage(m_active);
    return !page || !page->m_hWnd || page->OnKillActive();
}

int CPropertySheet::IndexOfTemplate(LRESULT templateId) const {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if ((LRESULT)(uintptr_t)m_pages[i]->m_lpszTemplateName == templateId) return (int)i;
    return -1;
}

void CPropertySheet::GoBy(LRESULT answer, int direction) {
    if (answer == -1) return;
    const int target = answer == 0 ? m_active + direction : IndexOfTemplate(answer);
    if (target < 0 || target >= (int)m_pages.size()) return;
    if (!LeaveActivePage()) return;
    ShowPage(target, direction);
}

bool CPropertySheet::Finish() {
    CPropertyPage* page = GetPage(m_active);
    if (page && !page->OnWizardFinish()) return false;
    EndDialog(ID_WIZFINISH);
    return true;
}

void CPropertySheet::Cancel() {
    CPropertyPage* page = GetPage(m_active);
    if (page && page->m_hWnd && !page->OnQueryCancel()) return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd) p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::Apply(bool close) {
    if (!LeaveActivePage()) return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd && !p->OnApply()) return;
    if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
    if (close) EndDialog(IDOK);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CWnd::OnCommand(wParam, lParam);
    CPropertyPage* page = GetPage(m_active);
    switch (LOWORD(wParam)) {
    case ID_WIZBACK:
        if (page) GoBy(page->OnWizardBack(), -1);
        return TRUE;
    case ID_WIZNEXT:
        if (page) GoBy(page->OnWizardNext(), 1);
        return TRUE;
    case ID_WIZFINISH: Finish(); return TRUE;
    case IDOK:
        // Enter in a wizard is its default button, which DM_GETDEFID names.
        if (IsWizard()) return TRUE;
        Apply(true);
        return TRUE;
    case IDCANCEL: Cancel(); return TRUE;
    case ID_APPLY_NOW: Apply(false); return TRUE;
    case IDHELP:
        if (page && page->m_hWnd) page->SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
        return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = (NMHDR*)lParam;
    if (header && header->idFrom == AFX_IDC_TAB_CONTROL) {
        if (header->code == TCN_SELCHANGING) {
            *pResult = LeaveActivePage() ? FALSE : TRUE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            const int chosen = m_tab.GetCurSel();
            if (!ShowPage(chosen, 0)) m_tab.SetCurSel(m_active);
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam) {
    const DWORD flags = (DWORD)lParam;
    HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK), next = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
    HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
    if (!back || !next || !finish) return 0;
    ::EnableWindow(back, (flags & PSWIZB_BACK) != 0);
    // Finish stands where Next stood.
    const bool finishing = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    ::ShowWindow(next, finishing ? SW_HIDE : SW_SHOW);
    ::EnableWindow(next, (flags & PSWIZB_NEXT) != 0);
    ::ShowWindow(finish, finishing ? SW_SHOW : SW_HIDE);
    ::EnableWindow(finish, (flags & PSWIZB_FINISH) != 0);
    ::SendMessageA(m_hWnd, DM_SETDEFID, finishing ? ID_WIZFINISH : ID_WIZNEXT, 0);
    return 0;
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
    static const int commands[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (wParam >= sizeof commands / sizeof commands[0]) return 0;
    OnCommand(MAKEWPARAM(commands[wParam], BN_CLICKED), 0);
    return 0;
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM) { return SetActivePage((int)wParam); }

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM) {
    CPropertyPage* page = GetPage(m_active);
    return (LRESULT)(page ? page->m_hWnd : nullptr);
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) { return (LRESULT)m_tab.m_hWnd; }
