// CDialog: dialogs from the templates of the resource tables, found along
// the resource chain; modeless through Create, modal through DoModal, which
// disables the owner, runs the UI driver's actions until EndDialog and
// gives what EndDialog was given (IDCANCEL when the driver had nothing left).
#include "afxwin.h"
#include "mfc_internal.h"
#include "../user/user_internal.h"
#include "vaelmor/afx/uidriver.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(IDHELP, OnHelp)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = (UINT)(uintptr_t)lpszTemplateName;
    } else if (lpszTemplateName) {
        m_templateName = lpszTemplateName;
        m_lpszTemplateName = m_templateName.c_str();
    }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
    HINSTANCE module = nullptr;
    vaelmor::afx::ResourceKey key(m_lpszTemplateName);
    const vaelmor::afx::DialogResource* res = vaelmor::afx::findDialogResource(key, &module);
    if (!res) {
        vaelmor::ui::print("\n找不到对话框资源 " + key.toString() + "。");
        return FALSE;
    }
    HWND parent = vaelmor::afx::safeHwnd(pParentWnd);
    HWND dlg = vaelmor::user::createDialogWindow(module, *res, parent, nullptr, 0, modal, this);
    vaelmor::user::mfcHooks().createContext = nullptr;
    return dlg != nullptr;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        if (m_nIDHelp == 0) m_nIDHelp = (UINT)(uintptr_t)lpszTemplateName;
    } else {
        m_templateName = lpszTemplateName ? lpszTemplateName : "";
        m_lpszTemplateName = m_templateName.c_str();
    }
    if (!pParentWnd) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd, false);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

HWND CDialog::PreModal() {
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    return CWnd::GetSafeOwner_(vaelmor::afx::safeHwnd(m_pParentWnd), &m_hWndTop);
}

void CDialog::PostModal() {
    if (m_hWndTop && ::IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal() {
    vaelmor::afx::ResourceKey key(m_lpszTemplateName);
    if (!vaelmor::afx::findDialogResource(key)) {
        vaelmor::ui::print("\n找不到对话框资源 " + key.toString() + "。");
        return -1;
    }
    HWND parent = PreModal();
    bool enableParent = false;
    if (parent && parent != ::GetDesktopWindow() && ::IsWindowEnabled(parent)) {
        ::EnableWindow(parent, FALSE);
        enableParent = true;
    }
    try {
        if (CreateFromTemplate(CWnd::FromHandle(parent), true)) {
            if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop(MLF_SHOWONIDLE);
            if (m_hWnd)
                SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    } catch (CException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    if (enableParent) ::EnableWindow(parent, TRUE);
    if (parent && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(parent);
    DestroyWindow();
    PostModal();
    m_nFlags &= ~WF_CONTINUEMODAL;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnHelp() {
    if (m_nIDHelp) WinHelp(0x20000 + m_nIDHelp, HELP_CONTEXT);
}

void CDialog::PreInitDialog() {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    PreInitDialog();
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
    OnSetFont(vaelmor::afx::fontFromHandle((HFONT)wParam));
    return Default();
}

void CDialog::OnSetFont(CFont*) {}

BOOL CDialog::ExecuteDlgInit(LPCSTR lpszResourceName) {
    vaelmor::afx::ResourceKey key(lpszResourceName);
    const vaelmor::afx::DialogResource* res = vaelmor::afx::findDialogResource(key);
    if (!res) return TRUE;
    for (const auto& item : res->items) {
        if (item.initItems.empty()) continue;
        HWND ctl = ::GetDlgItem(m_hWnd, item.id);
        if (!ctl) continue;
        char cls[32] = "";
        ::GetClassNameA(ctl, cls, sizeof cls);
        UINT add = vaelmor::user::equalNoCase(cls, "ListBox") ? LB_ADDSTRING : CB_ADDSTRING;
        for (const auto& s : item.initItems) ::SendMessageA(ctl, add, 0, (LPARAM)s.c_str());
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    ExecuteDlgInit(m_lpszTemplateName);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::CheckAutoCenter() {
    vaelmor::afx::ResourceKey key(m_lpszTemplateName);
    if (const vaelmor::afx::DialogResource* res = vaelmor::afx::findDialogResource(key))
        return !(res->style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN));
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // The dialog manager takes the keyboard and mouse input of the dialog.
    return PreTranslateInput(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1); }
void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
